# The two set-up commands: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/asan
RUN_ARGS ?=

.PHONY: run test deps build-release build-test bench clean

deps:
	@tools/install-deps

build-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build-release
	$(RELEASE_DIR)/glimmerhold --assets assets $(RUN_ARGS)

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMMER_SANITIZE=ON -DGLIMMER_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIMMER_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target glimmer_bench
	build/bench/glimmer_bench

clean:
	rm -rf build
