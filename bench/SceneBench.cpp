// Loading the GamePlay scene into a World up to its first simulated frame, in which the level starts
// (its board is built from its template and its crowds and cars are spawned). Three cases: a cold
// first load (a new world: every template file is read and parsed), a warm reload of the same level
// (a retry: templates cached) and a reload that moves on to another level each time (its board's
// template is read afresh, as after Next). Levels 1 and 40 (the largest board). The budget is a
// fraction of a 60 fps frame, reported as the `frames` counter (median time / 16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameController.h"

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr float STEP = 1.0f / 60.0f;
constexpr const char* SCENE = "GamePlay";

using Clock = std::chrono::steady_clock;

void Setup() {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
    static bench::TempFolder store("scene");
    engine::PlayerPrefs::SetDataDir(store.Path());
}

void SetLevel(int index) {
    engine::PlayerPrefs::SetInt("LevelIndex", index);
    engine::PlayerPrefs::SetInt("CurrentLevel", index + 1);
}

// The scene and its first frame; false with the reason when the level did not start.
bool LoadAndStart(engine::World& world, std::string& error) {
    if (!world.LoadSceneNow(SCENE, &error)) return false;
    engine::InputFrame input;
    input.deltaTime = STEP;
    engine::Input::SetFrame(input);
    world.Step(STEP);
    auto* spawner = trailtown::LevelManager::Instance.Get();
    if (!spawner || spawner->spawnCrowd.empty()) {
        error = "the level spawned no crowds";
        return false;
    }
    return true;
}

int LevelCount() {
    engine::World world;
    std::string error;
    if (!world.LoadSceneNow(SCENE, &error) || !trailtown::GameController::instance) return 0;
    return static_cast<int>(trailtown::GameController::instance->levelList.size());
}

template <class Body>
void Timed(benchmark::State& state, Body body) {
    double total = 0;
    std::string error;
    for (auto _ : state) {
        auto start = Clock::now();
        bool ok = body(error);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        if (!ok) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["frames"] = total / static_cast<double>(state.iterations()) / FRAME_SECONDS;
}

void BM_SceneLoadCold(benchmark::State& state) {
    Setup();
    SetLevel(static_cast<int>(state.range(0)));
    std::unique_ptr<engine::World> world;
    Timed(state, [&](std::string& error) {
        world.reset();  // teardown of the last world is not part of the load
        world = std::make_unique<engine::World>();
        return LoadAndStart(*world, error);
    });
}

void BM_SceneReloadWarm(benchmark::State& state) {
    Setup();
    SetLevel(static_cast<int>(state.range(0)));
    engine::World world;
    std::string error;
    if (!LoadAndStart(world, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Timed(state, [&](std::string& e) { return LoadAndStart(world, e); });
}

void BM_SceneReloadNextLevel(benchmark::State& state) {
    Setup();
    const int levels = LevelCount();
    if (levels == 0) {
        state.SkipWithError("GamePlay has no level list");
        return;
    }
    engine::World world;
    int next = 0;
    Timed(state, [&](std::string& error) {
        SetLevel(next);
        next = (next + 1) % levels;
        return LoadAndStart(world, error);
    });
}

BENCHMARK(BM_SceneLoadCold)->Arg(0)->Arg(39)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneReloadWarm)->Arg(0)->Arg(39)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneReloadNextLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
