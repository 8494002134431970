#!/bin/sh
# check_install.sh BUILD_DIR SOURCE_DIR: cmake --install into a scratch
# prefix, then the installed files must be exactly the expected ones, the
# icons the sizes their folders say, the desktop entry valid, the MIME
# type known by name and by content, and the dictionary found where it lies.
set -u
build=$1
src=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || {
  cat "$tmp/install.log"; echo "FAIL: cmake --install"; exit 1; }

sizes="16 24 32 48 64 128 256"
{
  echo bin/quillory
  echo share/applications/quillory.desktop
  echo share/doc/quillory/README.md
  echo share/icons/hicolor/scalable/apps/quillory.svg
  for s in $sizes; do echo "share/icons/hicolor/${s}x${s}/apps/quillory.png"; done
  echo share/mime/packages/quillory.xml
  echo share/quillory/dic.txt
  echo share/quillory/scored.txt
} | sort >"$tmp/expected"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$tmp/actual"
diff -u "$tmp/expected" "$tmp/actual" >"$tmp/diff" || { cat "$tmp/diff"; fail "installed files differ (- missing, + unexpected)"; }

[ -x "$prefix/bin/quillory" ] || fail "bin/quillory is not executable"
for f in dic.txt scored.txt; do
  cmp -s "$src/$f" "$prefix/share/quillory/$f" || fail "installed $f differs from the source's"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for s in $sizes; do
  png=$prefix/share/icons/hicolor/${s}x${s}/apps/quillory.png
  [ -f "$png" ] || continue
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$dims" = "${s}x${s}" ] || fail "icon in ${s}x${s} is $dims"
done

desktop=$prefix/share/applications/quillory.desktop
if command -v desktop-file-validate >/dev/null 2>&1; then
  out=$(desktop-file-validate "$desktop" 2>&1)
  [ -z "$out" ] || { echo "$out"; fail "desktop-file-validate reports problems"; }
else
  echo "SKIP: desktop-file-validate not installed (package desktop-file-utils)"
fi

if command -v update-mime-database >/dev/null 2>&1; then
  if update-mime-database "$prefix/share/mime" >"$tmp/mime.log" 2>&1; then
    grep -qx '[0-9]*:application/x-quillory:\*\.qzl' "$prefix/share/mime/globs2" || fail "MIME glob *.qzl not registered"
    grep -aq '^\[[0-9]*:application/x-quillory\]$' "$prefix/share/mime/magic" || fail "MIME magic for .qzl not registered"
    grep -aq 'VANTORQUADRELLO' "$prefix/share/mime/magic" || fail "MIME magic lacks the file's leading string"
  else
    cat "$tmp/mime.log"; fail "update-mime-database rejects the MIME XML"
  fi
else
  echo "SKIP: update-mime-database not installed (package shared-mime-info)"
fi

# The installed program, started from a folder without dic.txt and with an
# empty home, must find the lists the install put beside it, the scored one
# among them (its scores show in the quality line).
mkdir "$tmp/cwd" "$tmp/home"
if (cd "$tmp/cwd" && HOME="$tmp/home" XDG_DATA_HOME= "$prefix/bin/quillory" fill "$src/examples/small.qzl" \
      --method smart --seed 1 -o out.qzl) >"$tmp/fill.log" 2>&1; then
  [ -s "$tmp/cwd/out.qzl" ] || fail "fill with the installed dictionary wrote no grid"
  grep -q "mean score" "$tmp/fill.log" || { cat "$tmp/fill.log"; fail "fill reports no quality"; }
else
  cat "$tmp/fill.log"; fail "installed program does not fill with the installed dictionary"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install layout OK"
