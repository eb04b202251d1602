# ZOBRIK build entry points.  Everything goes through CMake; this file only
# names the usual targets so that a fresh checkout needs two commands.

BUILD_DIR   ?= build
RELEASE_DIR := $(BUILD_DIR)/release
ASAN_DIR    := $(BUILD_DIR)/asan
FUZZ_DIR    := $(BUILD_DIR)/fuzz
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX      ?= /usr/local

PROFILE_DIR := $(BUILD_DIR)/profile
PROFILE_DATA := $(abspath $(PROFILE_DIR))/data
# PROFILE=0 builds the release without profile-guided optimization.
PROFILE     ?= 1
ifeq ($(PROFILE),1)
USE_PROFILE := -DZOBRIK_PROFILE=use -DZOBRIK_PROFILE_DATA=$(PROFILE_DATA)
PROFILE_STEP := profile
else
USE_PROFILE := -DZOBRIK_PROFILE=
PROFILE_STEP :=
endif

.PHONY: all release profile asan test test-release test-asan test-fuzz fuzz run bench install deb \
        format clean

all: release

release: $(PROFILE_STEP)
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release $(USE_PROFILE)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# The branch counts that the release build is optimized by: an instrumented
# engine cleans sample captures (tools/train_profile.sh).
profile:
	cmake -S . -B $(PROFILE_DIR) -DCMAKE_BUILD_TYPE=Release -DZOBRIK_BUILD_TESTS=OFF \
	      -DZOBRIK_PROFILE=generate -DZOBRIK_PROFILE_DATA=$(PROFILE_DATA)
	cmake --build $(PROFILE_DIR) -j $(JOBS) --target zobrik zobrik_engine_driver make_capture
	bash tools/train_profile.sh $(PROFILE_DIR) $(PROFILE_DATA)

asan:
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOBRIK_SANITIZE=ON \
	      -DZOBRIK_BUILD_BENCH=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)

test: test-release test-asan test-fuzz

test-release: release
	ctest --test-dir $(RELEASE_DIR) --output-on-failure -j $(JOBS)

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# The fuzz targets, built with clang in their own directory: once over their
# seed corpora for the tests (skipped without clang), or FUZZ_SECONDS each.
test-fuzz:
	bash tools/fuzz.sh check $(FUZZ_DIR)

fuzz:
	bash tools/fuzz.sh run $(FUZZ_DIR) $(FUZZ_SECONDS)

# The demo needs the program alone, not the tests and benchmarks.
run:
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target zobrik
	bash tools/run_examples.sh $(RELEASE_DIR)

bench: release
	bash bench/run_bench.sh $(RELEASE_DIR)

install: release
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

# The Debian package, built without the tests and benchmarks, for /usr.
DEB_DIR := $(BUILD_DIR)/deb
deb: $(PROFILE_STEP)
	cmake -S . -B $(DEB_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	      -DZOBRIK_BUILD_TESTS=OFF -DZOBRIK_BUILD_BENCH=OFF $(USE_PROFILE)
	cmake --build $(DEB_DIR) -j $(JOBS)
	cd $(DEB_DIR) && cpack -G DEB
	@ls $(DEB_DIR)/*.deb

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
