#!/bin/sh
# Renders the application icon's PNG sizes from packaging/icons/quillory.svg.
# The PNGs are committed, so a build needs no SVG renderer; run this once
# after changing the SVG (needs rsvg-convert, Debian package librsvg2-bin).
set -eu
cd "$(dirname "$0")/../packaging/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" quillory.svg -o "quillory-$size.png"
done
