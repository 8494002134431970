# make run: set up, build and start Quillory; make test: set up, build, run every test.
BUILD ?= build
PACKAGES := cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
            libbenchmark-dev fonts-liberation xvfb xauth \
            qt6-svg-dev poppler-utils
# make fuzz: clang and its libFuzzer runtime.
PACKAGES += clang libclang-rt-14-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench clean fuzz test-sanitize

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
