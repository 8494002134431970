# make run: set up, build and start Quillory; make test: set up, build, run every test.
BUILD ?= build
PACKAGES := cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-liberation xvfb xauth \
            qt6-svg-dev poppler-utils \
            desktop-file-utils shared-mime-info dpkg-dev file
# make fuzz: clang and its libFuzzer runtime.
PACKAGES += clang libclang-rt-14-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench clean fuzz test-sanitize test-parser

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/quillory

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Independent .puz and .ipuz parsers (puzjs and @xwordly/xword-parser, from
# npm; its 1.0.5, since later ones need a package npm does not have) for the
# export tests that read our files back; without them those tests are skipped.
test-parser: build
	mkdir -p $(BUILD)/npm && npm install --prefix $(BUILD)/npm --no-save puzjs@1.0.2 @xwordly/xword-parser@1.0.5
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R independent

bench: build
	./$(BUILD)/bench/core/fillbench --dict dic.txt --method 1 --seed 1 examples/small.qzl

clean:
	rm -rf $(BUILD)

# make install [PREFIX=...]: the program, its dictionary, desktop entry, icons
# and MIME type under PREFIX, then that prefix's desktop caches refreshed
# (each only where its tool exists). sudo only when PREFIX is not writable.
# $(BUILD)/installed_files.txt lists what was installed (cmake's own manifest
# is rewritten by every install, the test's and cpack's too).
PREFIX ?= /usr/local

.PHONY: install package

install: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target quillory
	@dir="$(PREFIX)"; while [ ! -e "$$dir" ]; do dir=$$(dirname "$$dir"); done; \
	if [ -w "$$dir" ]; then sudo=; else sudo="$(SUDO)"; fi; \
	set -x; $$sudo cmake --install $(BUILD) --prefix "$(PREFIX)" --strip || exit 1; \
	cp $(BUILD)/install_manifest.txt $(BUILD)/installed_files.txt; \
	if command -v update-mime-database >/dev/null; then $$sudo update-mime-database "$(PREFIX)/share/mime" || true; fi; \
	if command -v update-desktop-database >/dev/null; then $$sudo update-desktop-database -q "$(PREFIX)/share/applications" || true; fi; \
	if command -v gtk-update-icon-cache >/dev/null; then $$sudo gtk-update-icon-cache -q -t -f "$(PREFIX)/share/icons/hicolor" || true; fi

# make package: quillory_<version>_<arch>.deb in this folder (and in
# $(BUILD)); install it with apt install ./quillory_*.deb.
package: deps
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target quillory
	cd $(BUILD) && cpack -G DEB
	cp $(BUILD)/quillory_*.deb .

# make fuzz: builds the fuzz targets with clang in their own folder and runs
# each for FUZZ_TIME seconds (see fuzz/run); fails on any fault found.
BUILD_FUZZ ?= build-fuzz
FUZZ_TIME ?= 60
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DQUILL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	FUZZ_TIME=$(FUZZ_TIME) BUILD_FUZZ=$(BUILD_FUZZ) fuzz/run

# make test-sanitize: every test built with AddressSanitizer and UBSan in
# their own folder. -O1 and line tables only keep the build and the run
# short; third-party leaks go into sanitize/lsan.supp by library frame.
BUILD_SANITIZE ?= build-sanitize
SANITIZE_ENV := QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/sanitize/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitize: deps
	cmake -S . -B $(BUILD_SANITIZE) -DQUILL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
	cmake --build $(BUILD_SANITIZE) -j $(JOBS)
	cd $(BUILD_SANITIZE) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 900
