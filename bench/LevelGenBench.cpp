// A generated level's board as the game makes it when the level spawns: the board drawn from the
// number, written as its template and read back into objects; against the baseline of reading a
// hand-made board's template file (Crossroads, a board of the same kind), which is what levels 1 to 40
// cost. The target is 30 ms a level on one core, so it never shows as a hitch; BM_EveryGeneratedLevel
// reports the slowest level of the whole range as `worstMs`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/SceneIO.h"
#include "engine/core/TemplateLibrary.h"
#include "game/levelgen/BoardTemplate.h"
#include "game/levelgen/LevelGen.h"

namespace {

using namespace trailtown::levelgen;
using Clock = std::chrono::steady_clock;

void Setup() {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
}

// One level's board, built; false when it could not be read back.
bool Build(int number, engine::TemplateLibrary& library) {
    const GenLevel level = Generate(number);
    const std::string name = "boards/" + level.name;
    library.ReleaseFolder("boards", name);
    engine::SceneData data = engine::ReadTemplate(BoardTemplateJson(level, number - 1), name, library);
    return data.ok && library.Add(name, std::move(data.objects));
}

void BM_GeneratedBoard(benchmark::State& state) {
    Setup();
    engine::TemplateLibrary library;
    int number = FIRST_GENERATED;
    for (auto _ : state) {
        if (!Build(number, library)) {
            state.SkipWithError(("level " + std::to_string(number) + " was not built").c_str());
            return;
        }
        number = number == LAST_GENERATED ? FIRST_GENERATED : number + 1;
    }
}
BENCHMARK(BM_GeneratedBoard)->Unit(benchmark::kMillisecond);

void BM_HandMadeBoardBaseline(benchmark::State& state) {
    Setup();
    engine::TemplateLibrary library;
    for (auto _ : state) {
        library.ReleaseFolder("boards", "");
        std::string error;
        if (!library.Get("boards/Crossroads", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_HandMadeBoardBaseline)->Unit(benchmark::kMillisecond);

void BM_EveryGeneratedLevel(benchmark::State& state) {
    Setup();
    engine::TemplateLibrary library;
    double worst = 0;
    int worstLevel = 0;
    for (auto _ : state)
        for (int number = FIRST_GENERATED; number <= LAST_GENERATED; ++number) {
            auto t0 = Clock::now();
            if (!Build(number, library)) {
                state.SkipWithError(("level " + std::to_string(number) + " was not built").c_str());
                return;
            }
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (ms > worst) {
                worst = ms;
                worstLevel = number;
            }
        }
    state.counters["worstMs"] = worst;
    state.counters["worstLevel"] = worstLevel;
}
BENCHMARK(BM_EveryGeneratedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
