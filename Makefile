# Trail Town: every target does its own set-up (packages, configure) as needed.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_TSAN ?= build-tsan
BUILD_FUZZ ?= build-fuzz
BUILD_LINKED ?= build-linked
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=

# Sanitizer builds: -O1 and line tables only (reports keep file and line, links stay short), no benchmarks.
SANITIZER_CMAKE = -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
	-DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DTRAILTOWN_BENCH=OFF
# The ASan build uses stand-in build keys of its own, which the key-leak scan then looks for. It links
# libcurl, FFmpeg, SDL_mixer and SDL_ttf: LeakSanitizer (GCC 12, glibc 2.36) misreads the dynamic TLS of
# libraries opened later and crashes at exit (the plain build tests opening them when first used).
ASAN_CMAKE = $(SANITIZER_CMAKE) -DTRAILTOWN_SANITIZE=ON -DTRAILTOWN_RUNTIME_LIBRARIES=OFF \
	-C tests/reliability/TestKeys.cmake
# ThreadSanitizer only for the programs whose tests cross threads: the dispatcher and command queue, the
# HTTP client's worker, the mediation stand-in's ready thread and the audio device's opening thread (with
# everything else in those programs).
TSAN_CMAKE = $(SANITIZER_CMAKE) -DTRAILTOWN_TSAN=ON -DTRAILTOWN_SKIP="game;app;engine/render"
TSAN_PROGRAMS = sdk_tests platform_tests platform_http_tests reliability_http_tests engine_audio_tests
CTEST = ctest --output-on-failure -j $(JOBS) --timeout 900
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# The libFuzzer build: clang, the whole project under ASan and UBSan with coverage; only the targets are built.
FUZZ_CMAKE = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAILTOWN_FUZZ=ON -DTRAILTOWN_BENCH=OFF
# The build that links libcurl, FFmpeg, SDL_mixer and SDL_ttf instead of opening them when first used (as
# the browser and iOS must): only the program is built, and only the runs that need nothing else. Between
# them they play a video (the SDK's test scene), sound, text in a window and a settings fetch.
LINKED_CMAKE = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAILTOWN_RUNTIME_LIBRARIES=OFF -DTRAILTOWN_BENCH=OFF
LINKED_TESTS = trailtown_e2e_headless|trailtown_e2e_splash_startup|trailtown_e2e_start_libraries| \
	trailtown_e2e_lives_restart|trailtown_e2e_window

.PHONY: all setup configure build run test test-plain test-linked sanitize tsan fuzz-build fuzz-replay bench format \
	clean fuzz docs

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

# Every test three times: plain, under ASan+UBSan, and the threaded programs under TSan; then the program
# with its libraries linked; then every fuzz target once over its inputs; then the browser build driven in
# headless Chromium. A failing stage does not stop the others; any failure fails the whole.
test: setup
	@failed=""; \
	for stage in test-plain sanitize tsan test-linked fuzz-replay test-web; do \
		start=$$(date +%s); \
		$(MAKE) --no-print-directory $$stage || failed="$$failed $$stage"; \
		echo "make test: $$stage took $$(( $$(date +%s) - start )) s"; \
	done; \
	if [ -n "$$failed" ]; then echo "make test: FAILED:$$failed" >&2; exit 1; fi; \
	echo "make test: all six stages passed"

test-plain: build
	cd $(BUILD) && $(CTEST)

$(BUILD_LINKED)/build.ninja: | setup
	cmake -S . -B $(BUILD_LINKED) $(LINKED_CMAKE) $(CMAKE_FLAGS)

# The linked program's end-to-end runs, then two levels played by the bot (it exits 1 unless both are won).
test-linked: setup $(BUILD_LINKED)/build.ninja
	cmake --build $(BUILD_LINKED) -j $(JOBS) --target trailtown
	cd $(BUILD_LINKED) && $(CTEST) -R '^($(subst $() ,,$(LINKED_TESTS)))$$'
	rm -rf $(BUILD_LINKED)/autoplay $(BUILD_LINKED)/autoplay.log
	$(BUILD_LINKED)/trailtown --headless --autoplay --levels 1-2 --seed 1 --data-dir $(BUILD_LINKED)/autoplay \
		--log-file $(BUILD_LINKED)/autoplay.log
	grep -q '^Autoplay: Level02 (level 2) won' $(BUILD_LINKED)/autoplay.log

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

# The SDK's API reference from its installed headers (Doxygen, installed when missing): $(BUILD)/docs/api/.
docs:
	@bash docs/sdk/make-docs.sh $(BUILD)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# The game for the browser: build-web/site/, and that folder served on 127.0.0.1 (PORT, default 8000).
.PHONY: web run-web test-web
web:
	@JOBS=$(JOBS) bash scripts/web/build.sh build-web

# The site built and driven in headless Chromium as a phone by every driver in web/test/ (the desktop
# tools it needs from $(BUILD)).
test-web: setup
	@JOBS=$(JOBS) BUILD=$(abspath $(BUILD)) bash scripts/web/game-test.sh

run-web: web
	@bash scripts/web/serve.sh build-web/site $(PORT)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_TSAN) $(BUILD_FUZZ) $(BUILD_LINKED)
