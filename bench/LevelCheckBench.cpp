// The whole generated range proven by the level checker's bot, as `make test` does it: 41 to 1000
// played headless through the real pointer, once; against the baseline of the forty hand-made levels.
// `msPerLevel` is the cost of one proven level, `seconds` the whole run; `failed` must stay 0.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Log.h"
#include "game/levelgen/LevelGen.h"
#include "tools/levelcheck/LevelCheck.h"

namespace {

using namespace trailtown;

void Check(benchmark::State& state, int first, int last) {
    engine::Log::SetConsole(false);
    levelcheck::CheckOptions options;
    options.first = first;
    options.last = last;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const levelcheck::CheckResult result = levelcheck::CheckLevels(options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!result.error.empty()) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        int failed = 0;
        for (const levelcheck::CheckedLevel& l : result.levels)
            failed += l.report.won ? 0 : 1;
        const auto n = static_cast<double>(result.levels.size());
        state.counters["seconds"] = seconds;
        state.counters["levels"] = n;
        state.counters["msPerLevel"] = n > 0 ? 1000 * seconds / n : 0;
        state.counters["failed"] = failed;
    }
}

void BM_CheckGeneratedRange(benchmark::State& state) {
    Check(state, levelgen::FIRST_GENERATED, levelgen::LAST_GENERATED);
}
// A minute of play: once, whatever the repetitions asked for the other benchmarks.
BENCHMARK(BM_CheckGeneratedRange)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

void BM_CheckHandMadeBaseline(benchmark::State& state) {
    Check(state, 1, levelgen::FIRST_GENERATED - 1);
}
BENCHMARK(BM_CheckHandMadeBaseline)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();
