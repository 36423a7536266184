# Trail Town: every target does its own set-up (packages, configure) as needed.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_TSAN ?= build-tsan
BUILD_FUZZ ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=

# Sanitizer builds: -O1 and line tables only (reports keep file and line, links stay short), no benchmarks.
SANITIZER_CMAKE = -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
	-DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DTRAILTOWN_BENCH=OFF
# The ASan build uses stand-in build keys of its own, which the key-leak scan then looks for.
ASAN_CMAKE = $(SANITIZER_CMAKE) -DTRAILTOWN_SANITIZE=ON -C tests/reliability/TestKeys.cmake
# ThreadSanitizer only for the programs whose tests cross threads: the dispatcher and command queue, the
# HTTP client's worker, the mediation stand-in's ready thread and the audio device's opening thread (with
# everything else in those programs).
TSAN_CMAKE = $(SANITIZER_CMAKE) -DTRAILTOWN_TSAN=ON -DTRAILTOWN_SKIP="game;app;engine/render"
TSAN_PROGRAMS = sdk_tests platform_tests reliability_http_tests engine_audio_tests
CTEST = ctest --output-on-failure -j $(JOBS) --timeout 900
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# The libFuzzer build: clang, the whole project under ASan and UBSan with coverage; only the targets are built.
FUZZ_CMAKE = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAILTOWN_FUZZ=ON -DTRAILTOWN_BENCH=OFF

.PHONY: all setup configure build run test test-plain sanitize tsan fuzz-build fuzz-replay bench format clean fuzz

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: setup configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game: the test programs, tools and benchmarks are built by the targets that use them.
run: setup configure
	cmake --build $(BUILD) -j $(JOBS) --target trailtown
	@bash scripts/run.sh $(BUILD)/trailtown $(ARGS)

# Every test three times: plain, under ASan+UBSan, and the threaded programs under TSan; then every fuzz
# target once over its inputs. A failing stage does not stop the others; any failure fails the whole.
test: setup
	@failed=""; \
	for stage in test-plain sanitize tsan fuzz-replay; do \
		start=$$(date +%s); \
		$(MAKE) --no-print-directory $$stage || failed="$$failed $$stage"; \
		echo "make test: $$stage took $$(( $$(date +%s) - start )) s"; \
	done; \
	if [ -n "$$failed" ]; then echo "make test: FAILED:$$failed" >&2; exit 1; fi; \
	echo "make test: all four stages passed"

test-plain: build
	cd $(BUILD) && $(CTEST)

$(BUILD_ASAN)/build.ninja: | setup
	cmake -S . -B $(BUILD_ASAN) $(ASAN_CMAKE) $(CMAKE_FLAGS)

sanitize: setup $(BUILD_ASAN)/build.ninja
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && $(ASAN_ENV) $(CTEST)

$(BUILD_TSAN)/build.ninja: | setup
	cmake -S . -B $(BUILD_TSAN) $(TSAN_CMAKE) $(CMAKE_FLAGS)

tsan: setup $(BUILD_TSAN)/build.ninja
	cmake --build $(BUILD_TSAN) -j $(JOBS) --target $(TSAN_PROGRAMS)
	cd $(BUILD_TSAN) && $(TSAN_ENV) $(CTEST) -L '^($(subst $() ,|,$(TSAN_PROGRAMS)))$$'

bench: build
	@bash scripts/bench.sh $(BUILD)

$(BUILD_FUZZ)/build.ninja: | setup
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) $(FUZZ_CMAKE) $(CMAKE_FLAGS)

fuzz-build: setup $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_targets

# Each target once on every seed and regression input, so the targets keep compiling and passing.
fuzz-replay: fuzz-build
	$(ASAN_ENV) bash tests/fuzz/replay.sh $(BUILD_FUZZ)

# Fuzz every parser of outside data for FUZZ_SECONDS each (default 60), in build-fuzz/ (clang, libFuzzer).
fuzz: fuzz-build
	bash tests/fuzz/run.sh $(BUILD_FUZZ) $(or $(FUZZ_SECONDS),60)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_TSAN) $(BUILD_FUZZ)
