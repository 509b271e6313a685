# Trivia: the two commands of the quick start are `make play` and `make test`.
# Every target installs what is missing, configures and builds first.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEPS_STAMP := build/.deps-ok

.PHONY: all deps build play test test-asan bench package fuzz soak clean

all: build

$(DEPS_STAMP): scripts/install-deps.sh
	@bash scripts/install-deps.sh
	@mkdir -p build && touch $(DEPS_STAMP)

deps: $(DEPS_STAMP)

build/build.ninja: $(DEPS_STAMP) CMakeLists.txt CMakePresets.json
	@cmake --preset default >/dev/null

build: build/build.ninja
	@cmake --build --preset default -j $(JOBS)

# Status 2 is "no display": the program has said so in one line, and how to
# play headless instead; make adds nothing to it.
play: build
	@./build/trivia $(ARGS) || [ $$? -eq 2 ]

test: build
	@ctest --preset default -j $(JOBS)

build-asan/build.ninja: $(DEPS_STAMP) CMakeLists.txt CMakePresets.json
	@cmake --preset asan >/dev/null

test-asan: build-asan/build.ninja
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: $(DEPS_STAMP)
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@echo "benchmarks built in build-release/bench (see bench/README.md)"

# The Debian package build/trivia_<version>_<arch>.deb (see packaging/).
package: build
	@cmake --build --preset default --target package

# The libFuzzer targets (clang), each run FUZZ_SECONDS (default 600) from the
# seeds in tests/fuzz/corpus; prints the executions each reached and faults.
FUZZ_SECONDS ?= 600
FUZZ_PARALLEL ?= 1
fuzz: $(DEPS_STAMP)
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) scripts/fuzz.sh

# The long form of the random-play and kill tests: thousands of runs, with
# their figures printed at the end.
soak: build
	@TRIVIA_SOAK=1 ./build/tests/trivia_tests --gtest_filter='RandomPlay*:KilledGame*' --gtest_brief=1

clean:
	rm -rf build build-asan build-release build-fuzz
