# varnel: set-up, build, demo and tests in one command each.
BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: all setup build check demo clean

all: build

setup:
	@bash tools/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

check: build
	@ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

demo: build
	@bash tools/demo.sh $(BUILD)/varnel

clean:
	rm -rf $(BUILD)
