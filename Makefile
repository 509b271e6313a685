# Trivia: the two commands of the quick start are `make play` and `make test`.
# Every target installs what is missing, configures and builds first.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DEPS_STAMP := build/.deps-ok

.PHONY: all deps build play test test-asan bench package clean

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

clean:
	rm -rf build build-asan build-release
