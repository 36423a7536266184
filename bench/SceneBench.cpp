// Loading the GamePlay scene into a World: a cold first load (a new world, so every template file is
// read and parsed) and warm reloads (templates cached). The budget is a fraction of a 60 fps frame,
// reported as the `frames` counter (median time / 16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr const char* SCENE = "GamePlay";

using Clock = std::chrono::steady_clock;

void Setup() {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
}

void BM_SceneLoadCold(benchmark::State& state) {
    Setup();
    double total = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto world = std::make_unique<engine::World>();
        std::string error;
        bool ok = world->LoadSceneNow(SCENE, &error);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        world.reset();  // teardown is not part of the load
    }
    state.counters["frames"] = total / static_cast<double>(state.iterations()) / FRAME_SECONDS;
}

void BM_SceneReloadWarm(benchmark::State& state) {
    Setup();
    engine::World world;
    std::string error;
    if (!world.LoadSceneNow(SCENE, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double total = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        bool ok = world.LoadSceneNow(SCENE, &error);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["frames"] = total / static_cast<double>(state.iterations()) / FRAME_SECONDS;
}

BENCHMARK(BM_SceneLoadCold)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneReloadWarm)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
