# make run  - install what is missing, build, prepare the demo workspace, start the program
# make test - install what is missing, build, run every test
# make fuzz - build the fuzz targets with clang and run each for FUZZ_SECONDS
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run bench clean fuzz

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

FUZZ_SECONDS ?= 60
fuzz:
	bash scripts/fuzz $(FUZZ_SECONDS)

run: build
	cd $(BUILD) && ./tabulario --demo && ./tabulario

clean:
	rm -rf $(BUILD) build-fuzz
