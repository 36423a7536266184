// Level changes as a player sees them: the GamePlay scene in a real window (Xvfb and llvmpipe here),
// played by the autoplay bot from the first level through ten level changes (Next on each win panel,
// the scene reloaded, the next board built and planned), pinned to cores 0 and 1. Every frame is timed
// from the bot's input to the end of the rasteriser's work (Renderer::Finish), on the game's own fixed
// 60 fps clock, so each run plays the same frames. Reported: the worst frame, the median frame and
// their ratio; the worst frame of a level change must stay under 25 ms (report.py marks the target).
//
// `level_bench trace [changes] [first level]` prints every frame over 8 ms with its split instead (bot,
// simulation, submission, wait) and the level it belongs to, for finding what a slow frame did.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/TypeRegistration.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float STEP = 1.0f / 60.0f;
constexpr int LEVEL_CHANGES = 10;
constexpr double TARGET_MS = 25;
constexpr int SETTLE_FRAMES = 30;  // the first load's uploads and compiles, before any change
constexpr std::size_t AFTER_LAST_FRAMES = 120;
constexpr long long FRAME_LIMIT = 60 * 600;  // ten simulated minutes: the bot is stuck

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Cores 0 and 1 only, as a two-core phone; llvmpipe sizes its threads by this mask when the context
// is made, so it must come first.
int PinToTwoCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(0, &set);
    CPU_SET(1, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) return 0;
    cpu_set_t now;
    if (sched_getaffinity(0, sizeof now, &now) != 0) return 0;
    return CPU_COUNT(&now);
}

struct FrameTime {
    double total = 0, bot = 0, simulation = 0, submission = 0, wait = 0;
    int level = 0;  // the level number shown while the frame ran
};

struct Run {
    std::vector<FrameTime> frames;   // from the end of the settling on
    std::vector<std::size_t> loads;  // index of each frame that ended with a scene load
    std::string error;
};

Run PlayLevelChanges(int firstLevel, int changes) {
    Run run;
    bench::TempFolder store("levels");
    engine::PlayerPrefs::SetDataDir(store.Path());
    engine::DeviceOptions options;
    options.resizable = false;
    engine::GraphicsDevice device(options);
    if (device.IsHeadless()) {
        run.error = "no GL context";
        return run;
    }
    if (!std::getenv("DISPLAY")) {
        run.error = "no X display: run it under xvfb-run (scripts/bench.sh does)";
        return run;
    }
    engine::Renderer renderer(device);
    renderer.WarmUp();  // as the game does at start
    engine::ui::UiRenderer ui(renderer);
    engine::Screen::SetSize(device.Width(), device.Height());
    engine::World world;
    if (!world.LoadSceneNow(trailtown::GameController::SCENE_NAME, &run.error)) return run;

    trailtown::autoplay::AutoPlayOptions botOptions;
    botOptions.firstLevel = firstLevel;
    botOptions.lastLevel = firstLevel + changes;
    trailtown::autoplay::AutoPlayer bot(botOptions);

    FrameTime current;
    world.renderHook = [&] {
        auto t0 = Clock::now();
        auto& rs = world.GetSystem<engine::RenderSystem>();
        renderer.BeginFrame(rs.ClearColor(renderer.GetLighting()));
        rs.SubmitScene(renderer);
        ui.Draw(world);
        renderer.EndFrame();
        device.Present();
        auto t1 = Clock::now();
        renderer.Finish();
        current.submission = Ms(t1 - t0);
        current.wait = Ms(Clock::now() - t1);
    };
    bool loaded = false;
    world.sceneLoaded.Add([&](const std::string&) { loaded = true; });

    int scenesSeen = 0;
    std::size_t lastLoad = 0;
    // Until a while after the last change: its board read and planned, the first trail drawn.
    for (long long frame = 0; !(scenesSeen >= changes && run.frames.size() > lastLoad + AFTER_LAST_FRAMES);
         ++frame) {
        if (bot.Finished()) {
            run.error = "the bot stopped: " + (bot.Reports().empty() ? "" : bot.Reports().back().problem);
            return run;
        }
        if (frame >= FRAME_LIMIT) {
            run.error = "the bot did not finish its levels in ten simulated minutes";
            return run;
        }
        current = {};
        auto* game = trailtown::GameController::instance.Get();
        current.level = game ? game->currentLevel : 0;
        auto t0 = Clock::now();
        engine::InputFrame input = bot.NextFrame(STEP);
        auto t1 = Clock::now();
        engine::Input::SetFrame(input);
        loaded = false;
        world.Step(STEP);
        auto t2 = Clock::now();
        current.bot = Ms(t1 - t0);
        current.total = Ms(t2 - t0);
        current.simulation = current.total - current.bot - current.submission - current.wait;
        if (frame < SETTLE_FRAMES) continue;
        if (loaded) {
            ++scenesSeen;
            lastLoad = run.frames.size();
            run.loads.push_back(lastLoad);
        }
        run.frames.push_back(current);
    }
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_LevelChanges(benchmark::State& state) {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
    const int cores = PinToTwoCores();
    double worst = 0, median = 0, over = 0, frames = 0, afterLoad = 0;
    FrameTime worstSplit;
    double worstAt = 0;
    for (auto _ : state) {
        Run run = PlayLevelChanges(1, LEVEL_CHANGES);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        std::vector<double> totals;
        for (const FrameTime& f : run.frames)
            totals.push_back(f.total);
        auto worstIt = std::max_element(totals.begin(), totals.end());
        worst = *worstIt;
        worstAt = static_cast<double>(worstIt - totals.begin());
        worstSplit = run.frames[static_cast<std::size_t>(worstIt - totals.begin())];
        median = Median(totals);
        over = static_cast<double>(
            std::count_if(totals.begin(), totals.end(), [](double t) { return t > TARGET_MS; }));
        frames = static_cast<double>(totals.size());
        // The worst of the few frames right after each load: what the change itself costs.
        afterLoad = 0;
        for (std::size_t at : run.loads)
            for (std::size_t i = at; i < std::min(at + 6, totals.size()); ++i)
                afterLoad = std::max(afterLoad, totals[i]);
        state.SetIterationTime(worst * 1e-3);
    }
    state.counters["worstMs"] = worst;
    state.counters["medianMs"] = median;
    state.counters["ratio"] = median > 0 ? worst / median : 0;
    state.counters["worstAfterLoadMs"] = afterLoad;
    state.counters["framesOver25Ms"] = over;
    state.counters["frames"] = frames;
    state.counters["cores"] = cores;
    // Where the worst frame went, to tell a planning bot from a first draw.
    state.counters["worstFrame"] = worstAt;
    state.counters["worstBotMs"] = worstSplit.bot;
    state.counters["worstSimMs"] = worstSplit.simulation;
    state.counters["worstDrawMs"] = worstSplit.submission + worstSplit.wait;
}

// A run plays about 6,000 frames (some 40 s on two cores): three runs, not scripts/bench.sh's five.
BENCHMARK(BM_LevelChanges)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int Trace(int argc, char** argv) {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
    const int changes = argc > 2 ? std::max(1, std::atoi(argv[2])) : LEVEL_CHANGES;
    const int first = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    std::printf("cores %d\n", PinToTwoCores());
    Run run = PlayLevelChanges(first, changes);
    if (!run.error.empty()) std::fprintf(stderr, "level_bench: %s\n", run.error.c_str());
    std::vector<double> totals;
    for (const FrameTime& f : run.frames)
        totals.push_back(f.total);
    std::printf("%zu frames, median %.2f ms\n", totals.size(), Median(totals));
    std::size_t nextLoad = 0;
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
        const FrameTime& f = run.frames[i];
        bool load = nextLoad < run.loads.size() && run.loads[nextLoad] == i;
        if (load) ++nextLoad;
        if (f.total < 8 && !load) continue;
        std::printf("frame %5zu level %2d %6.2f ms: bot %6.2f sim %6.2f submit %6.2f wait %6.2f%s\n", i,
                    f.level, f.total, f.bot, f.simulation, f.submission, f.wait,
                    load ? "  (scene load at its end)" : "");
    }
    return run.error.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "trace") == 0) return Trace(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
