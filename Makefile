# varnel: set-up, build, demo and tests in one command each.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= 2
CMAKE_FLAGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 6

SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all setup build check check-fast check-asan check-program fuzz fuzz-build fuzz-smoke demo bench compare-ref clean

all: build

setup:
	@bash tools/setup.sh

# The program and the results-file generator (g++).
build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target varnel zorvgen

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer; the
# tests that run the program again on the program users build; then a
# short run of every fuzz target.
check: check-asan check-program fuzz-smoke

# Every test built with g++ against the normal build.
check-fast: build
	@cmake --build $(BUILD) -j$(JOBS)
	@ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The sanitizer build: clang (as the fuzz targets), the program's code
# optimised a little (-O1) so that the tests run in half the time, with
# line tables enough for the sanitizers' reports.
check-asan:
	@bash tools/setup.sh --fuzz
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" -DVARNEL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)
	@$(SANITIZE_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS)

# The runs of the program in the tests (every command line, file, failure
# and output byte), made again with the program of the normal build.
check-program: build check-asan
	@$(SANITIZE_ENV) VARNEL_UNDER_TEST=$(abspath $(BUILD))/varnel \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS) -L run

# libFuzzer targets (clang): make fuzz FUZZ_SECONDS=N runs each for N s.
fuzz-build:
	@bash tools/setup.sh --fuzz
	@cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS)

fuzz: fuzz-build
	@bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	@bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)

demo: build
	@bash tools/demo.sh $(BUILD)/varnel

bench: setup
	@bash bench/bench.sh

# Same outputs as a reference build (REF=/path/to/varnel) over a corpus.
compare-ref: build
	@test -n "$(REF)" || { echo "make compare-ref REF=/path/to/reference/varnel"; exit 2; }
	@bash bench/compare_ref.sh "$(REF)" $(BUILD)/varnel $(BUILD)/tools/zorvgen

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-release
