# The two everyday commands: `make run` and `make test`.
# Both install missing Debian packages first, then configure and build.

BUILD_PACKAGES := cmake g++ make libgtest-dev
UI_PACKAGES    := qt6-base-dev qt6-translations-l10n fonts-wine fonts-liberation2
BENCH_PACKAGES := libbenchmark-dev time
FUZZ_PACKAGES  := clang libclang-rt-14-dev
PACKAGE_PACKAGES := dpkg-dev file
LINT_PACKAGES  := clang-format clang-tidy
# The cross build for Windows, its static Qt from Debian's source, and Wine.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix ninja-build dpkg-dev python3 googletest nsis zip \
                    wine wine64 xvfb xdotool xclip x11-utils imagemagick
FUZZ_SECONDS   ?= 60

PRESET ?= default

.PHONY: all setup configure build run test lint bench fuzz screenshots package windows windows-test \
        windows-screenshots clean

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
	cmake --preset asan
	cmake --build --preset asan --parallel
	ctest --preset asan --parallel 2
	cmake --preset core-only
	cmake --build --preset core-only --parallel
	ctest --preset core-only

# Formatting as .clang-format says, and clang-tidy's checks (.clang-tidy) on
# the core and the windows; both must be clean.
lint: configure
	@sh scripts/install-packages.sh $(LINT_PACKAGES)
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')
	run-clang-tidy -quiet -p build/$(PRESET) '$(CURDIR)/(core|ui)/.*\.cpp$$'

# Each case beside its floor, measured in the same run (not part of `make test`),
# the two sides' repetitions interleaved so that a drift of the machine's speed
# falls on both.
BENCH_FLAGS := --benchmark_color=false --benchmark_enable_random_interleaving=true
bench:
	@sh scripts/install-packages.sh $(BUILD_PACKAGES) $(UI_PACKAGES) $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench --parallel
	./build/bench/bench/tolvane3_bench $(BENCH_FLAGS)
	QT_SCALE_FACTOR=2 ./build/bench/bench/tolvane3_bench $(BENCH_FLAGS) --benchmark_filter=PlaybackFrame
	QT_SCALE_FACTOR=2 ./build/bench/bench/playback_frames
	sh scripts/measure-memory.sh build/bench

# The import fuzzer and the mission files' fuzzer, FUZZ_SECONDS each
# (default 60); fails on any finding.
fuzz:
	@sh scripts/install-packages.sh $(BUILD_PACKAGES) $(FUZZ_PACKAGES)
	cmake --preset fuzz
	cmake --build --preset fuzz --parallel
	mkdir -p build/fuzz/corpus build/fuzz/mission-corpus
	./build/fuzz/fuzz/import_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=70000 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/ build/fuzz/corpus fuzz/corpus
	./build/fuzz/fuzz/mission_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=20000 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/mission- build/fuzz/mission-corpus fuzz/mission-corpus

# Every window at 1x, 1.5x and 2x, rendered offscreen into docs/screenshots.
screenshots: build
	mkdir -p docs/screenshots
	for scale in 1 1.5 2; do \
	    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$$scale ./build/$(PRESET)/tools/screenshots docs/screenshots; \
	done

# A Debian package in build/package (tolvane3_<version>_<arch>.deb).
package:
	@sh scripts/install-packages.sh $(BUILD_PACKAGES) $(UI_PACKAGES) $(PACKAGE_PACKAGES)
	cmake --preset package
	cmake --build --preset package --parallel
	cd build/package && cpack

# The Windows program: one static exe, a zip and an installer in build/windows.
# The static Qt it needs is built once from Debian's qt6-base source (about
# half an hour) and cached in $${XDG_CACHE_HOME:-~/.cache}/tolvane3.
windows:
	@sh scripts/install-packages.sh $(BUILD_PACKAGES) $(UI_PACKAGES) $(WINDOWS_PACKAGES)
	sh scripts/windows/build.sh

# Every test of `make test`, the real exe and the installer under Wine.
windows-test:
	@sh scripts/install-packages.sh $(BUILD_PACKAGES) $(UI_PACKAGES) $(WINDOWS_PACKAGES)
	sh scripts/windows/test.sh

# The Windows build's windows, drawn under Wine, into docs/screenshots/windows.
windows-screenshots:
	@sh scripts/install-packages.sh $(BUILD_PACKAGES) $(UI_PACKAGES) $(WINDOWS_PACKAGES)
	sh scripts/windows/screenshots.sh

clean:
	rm -rf build
