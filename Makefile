# The two everyday commands: `make run` and `make test`.
# Both install missing Debian packages first, then configure and build.

BUILD_PACKAGES := cmake g++ make libgtest-dev
UI_PACKAGES    := qt6-base-dev libqt6svg6 fonts-wine fonts-liberation2

PRESET ?= default

.PHONY: all setup configure build run test clean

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

clean:
	rm -rf build
