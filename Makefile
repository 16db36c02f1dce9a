# The two set-up commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
# Compilers at once: JOBS, fewer where memory would not hold them (tools/build-jobs).
BUILD_JOBS ?= $(shell tools/build-jobs $(JOBS))
RELEASE_DIR := build/release
TEST_DIR := build/asan
FUZZ_DIR := build/fuzz
RUN_ARGS ?=
# The test build compiles its sources in batches (see build-test).
UNITY ?= ON
# Seconds each fuzz target runs in `make fuzz`; FUZZ_TARGETS picks some (default: all).
FUZZ_TIME ?= 60
FUZZ_TARGETS ?=
FUZZ_CC ?= clang-16
FUZZ_CXX ?= clang++-16
# The sanitized test build compiles with clang in about two thirds of GCC's time; the release build stays on
# the system compiler, so both compilers' warnings are seen.
TEST_CC ?= clang-16
TEST_CXX ?= clang++-16
# The sanitized programs are large: LLVM's linker links one in about a sixth of the system linker's time.
TEST_LINKER_FLAGS ?= -fuse-ld=lld

.PHONY: run test deps build-release build-test build-fuzz fuzz bench clean

deps:
	@tools/install-deps

build-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(BUILD_JOBS)

run: build-release
	$(RELEASE_DIR)/glimmerhold --assets assets $(RUN_ARGS)

build-test: deps
# Line tables are all a sanitizer report needs, and build faster than full debug information. The sources are
# compiled eight to a unit (UNITY=OFF: one by one), which parses the shared headers an eighth as often.
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_C_COMPILER=$(TEST_CC) -DCMAKE_CXX_COMPILER=$(TEST_CXX) \
	  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
	  -DGLIMMER_SANITIZE=ON -DGLIMMER_BENCH=OFF -DCMAKE_UNITY_BUILD=$(UNITY) -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 \
	  -DCMAKE_EXE_LINKER_FLAGS="$(TEST_LINKER_FLAGS)"
	cmake --build $(TEST_DIR) -j $(BUILD_JOBS)

# The fuzz build: clang, libFuzzer and the sanitizers over the project's code, the fuzz targets only.
build-fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=$(FUZZ_CC) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DGLIMMER_FUZZ=ON \
	  -DCMAKE_EXE_LINKER_FLAGS="$(TEST_LINKER_FLAGS)"
	cmake --build $(FUZZ_DIR) -j $(BUILD_JOBS)

# Every test, the fuzz targets over their seeds and seeded mutations among them (label "fuzz").
test: build-test
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

fuzz: build-fuzz
	JOBS=$(JOBS) tools/run-fuzz --time $(FUZZ_TIME) $(FUZZ_DIR) $(FUZZ_TARGETS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_TESTS=OFF
	cmake --build build/bench -j $(BUILD_JOBS) --target glimmer_bench
	build/bench/glimmer_bench

clean:
	rm -rf build
