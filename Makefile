# The two everyday commands: `make run` and `make test`.
# Both install missing Debian packages first, then configure and build.

BUILD_PACKAGES := cmake g++ make libgtest-dev
UI_PACKAGES    := qt6-base-dev libqt6svg6 fonts-wine fonts-liberation2
BENCH_PACKAGES := libbenchmark-dev time

PRESET ?= default

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@sh scripts/install-packages.sh $(BUILD_PACKAGES) $(UI_PACKAGES)

configure: setup
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) --parallel

run: build
	./build/$(PRESET)/app/tolvane3

test: build
	ctest --preset $(PRESET) --parallel 2
	cmake --preset core-only
	cmake --build --preset core-only --parallel
	ctest --preset core-only

# Each case beside its floor, measured in the same run (not part of `make test`).
bench:
	@sh scripts/install-packages.sh $(BUILD_PACKAGES) $(UI_PACKAGES) $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench --parallel
	./build/bench/bench/tolvane3_bench --benchmark_color=false
	sh scripts/measure-memory.sh build/bench

clean:
	rm -rf build
