# make run: set up, build and start Quillory; make test: set up, build, run every test.
BUILD ?= build
PACKAGES := cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-liberation xvfb xauth \
            qt6-svg-dev poppler-utils \
            desktop-file-utils shared-mime-info dpkg-dev file
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench clean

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
