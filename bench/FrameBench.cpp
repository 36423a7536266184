// Frame time at 720x1280 with the offscreen driver (software GL, llvmpipe, here), split into simulation,
// draw submission (BeginFrame to EndFrame) and waiting for the rasteriser (Renderer::Finish; the
// offscreen Present does not wait). Compared with a reference scene of 400 plain lit boxes drawn through
// the same Renderer in the same run. Run it under `taskset -c 0,1` too: llvmpipe follows the mask.
// Counters are per-frame means in milliseconds; the benchmark's own time is the whole frame.
//
// `frame_bench profile [GamePlay|Demo|boxes] [frames]` only draws frames, after the warm-up, inside
// ProfiledFrames, for `valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*ProfiledFrames*'`
// with LP_NUM_THREADS=0 (llvmpipe then rasterises on the calling thread, so all of it is counted).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/TypeRegistration.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float STEP = 1.0f / 60.0f;
constexpr int WARM_UP_FRAMES = 30;  // uploads, shader compiles and first-frame allocations

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
// This thread's CPU time: submission wall time also holds waits for the rasteriser's threads when
// llvmpipe's binning queue is full, which this leaves out.
double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}
// Every thread's CPU time, the rasteriser's included: what a frame costs when cores are scarce.
double ProcessCpuMs() {
    return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

// One frame's parts, summed over the timed frames.
struct Split {
    Clock::duration submission{}, wait{}, scene{}, ui{}, endFrame{};  // scene + ui + endFrame = submission
    double submissionCpu = 0;
    double frameCpu = 0;  // all threads, from the start of the frame to the end of the wait
    double simulation = 0;
    std::vector<double> frames;

    void Report(benchmark::State& state, const engine::RenderStats& stats) {
        double n = static_cast<double>(std::max<size_t>(frames.size(), 1));
        state.counters["simMs"] = simulation / n;
        state.counters["submitMs"] = Ms(submission) / n;
        state.counters["waitMs"] = Ms(wait) / n;
        state.counters["submitCpuMs"] = submissionCpu / n;
        state.counters["frameCpuMs"] = frameCpu / n;
        state.counters["sceneMs"] = Ms(scene) / n;
        state.counters["uiMs"] = Ms(ui) / n;
        state.counters["endFrameMs"] = Ms(endFrame) / n;
        std::sort(frames.begin(), frames.end());
        if (!frames.empty()) state.counters["p95Ms"] = frames[frames.size() * 95 / 100];
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["instances"] = stats.instances;
        state.counters["triangles"] = stats.triangles;
    }
};

engine::DeviceOptions Options(bool headless) {
    engine::DeviceOptions options;
    options.hidden = true;
    options.headless = headless;
    return options;
}

// A scene file in a World whose render hook draws it, timing the parts into `split` when set.
struct SceneRig {
    bench::TempFolder store{"frame"};  // a fresh store: the first level, whatever an earlier run saved
    engine::GraphicsDevice device;
    engine::Renderer renderer;
    engine::ui::UiRenderer ui;
    engine::World world;
    Split* split = nullptr;
    std::string error;

    SceneRig(const std::string& scene, bool render)
        : device(Options(!render)), renderer(device), ui(renderer) {
        engine::Screen::SetSize(device.Width(), device.Height());
        if (render && device.IsHeadless()) {
            error = "no GL context";
            return;
        }
        engine::PlayerPrefs::SetDataDir(store.Path());
        if (!world.LoadSceneNow(scene, &error)) return;
        world.renderHook = [this] { Draw(); };
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            world.Step(STEP);
    }

    void Draw() {
        if (device.IsHeadless()) return;
        auto t0 = Clock::now();
        double cpu0 = ThreadCpuMs();
        auto& rs = world.GetSystem<engine::RenderSystem>();
        renderer.BeginFrame(rs.ClearColor(renderer.GetLighting()));
        rs.SubmitScene(renderer);
        auto ta = Clock::now();
        ui.Draw(world);
        auto tb = Clock::now();
        renderer.EndFrame();
        auto t1 = Clock::now();
        double cpu1 = ThreadCpuMs();
        renderer.Finish();
        device.Present();
        auto t2 = Clock::now();
        if (!split) return;
        split->submissionCpu += cpu1 - cpu0;
        split->submission += t1 - t0;
        split->wait += t2 - t1;
        split->scene += ta - t0;
        split->ui += tb - ta;
        split->endFrame += t1 - tb;
    }
};

void SceneFrames(benchmark::State& state, const std::string& scene, bool render) {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
    SceneRig rig(scene, render);
    if (!rig.error.empty()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    Split split;
    const engine::RenderStats before = rig.renderer.Stats();
    for (auto _ : state) {
        const Clock::duration drawn = split.submission + split.wait;
        rig.split = &split;
        double cpu0 = ProcessCpuMs();
        auto start = Clock::now();
        rig.world.Step(STEP);
        auto frame = Clock::now() - start;
        split.frameCpu += ProcessCpuMs() - cpu0;
        rig.split = nullptr;
        state.SetIterationTime(std::chrono::duration<double>(frame).count());
        split.simulation += Ms(frame - (split.submission + split.wait - drawn));
        split.frames.push_back(Ms(frame));
    }
    split.Report(state, rig.renderer.Stats());
    // Uploads in a frame can make the software rasteriser finish earlier work first.
    auto perFrame = [&](uint64_t now, uint64_t then) {
        return static_cast<double>(now - then) /
               static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    };
    state.counters["bufferUpdates"] = perFrame(rig.renderer.Stats().bufferUpdates, before.bufferUpdates);
    state.counters["textureUploads"] = perFrame(rig.renderer.Stats().textureUploads, before.textureUploads);
}

// The reference: 400 lit boxes in a 20 x 20 grid filling the view, nothing simulated. It stays 400
// separate draw calls (instancing off), as it was defined before the renderer could join them.
struct BoxesRig {
    engine::GraphicsDevice device{Options(false)};
    engine::Renderer renderer{device};
    engine::Mesh box{engine::Primitives::Box()};
    std::vector<engine::Material> materials = std::vector<engine::Material>(5);
    std::vector<engine::Matrix4x4> models;

    BoxesRig() {
        renderer.SetInstancing(false);
        for (size_t i = 0; i < materials.size(); ++i)
            materials[i].color = engine::Color::FromHex(0x3080E0u + 0x201000u * static_cast<unsigned>(i));
        for (int z = 0; z < 20; ++z)
            for (int x = 0; x < 20; ++x)
                models.push_back(engine::Matrix4x4::TRS({(x - 9.5f) * 1.2f, 0, (z - 9.5f) * 1.9f},
                                                        engine::Quaternion::Euler(0, 15.0f * (x + z), 0),
                                                        {0.9f, 0.9f, 0.9f}));
        float aspect = static_cast<float>(device.Width()) / static_cast<float>(device.Height());
        engine::Matrix4x4 camera =
            engine::Matrix4x4::TRS({0, 30, -16}, engine::Quaternion::Euler(57, 0, 0), engine::Vector3::One());
        renderer.SetCamera(camera.Inverse(), engine::Matrix4x4::Perspective(40, aspect, 0.3f, 200));
        for (int i = 0; i < WARM_UP_FRAMES; ++i)
            Frame(nullptr);
    }

    void Frame(Split* split) {
        double processCpu0 = ProcessCpuMs();
        auto t0 = Clock::now();
        double cpu0 = ThreadCpuMs();
        renderer.BeginFrame(engine::Color::FromHex(0x9FD8E8));
        for (size_t i = 0; i < models.size(); ++i)
            renderer.Submit(box, materials[i % materials.size()], models[i]);
        renderer.EndFrame();
        auto t1 = Clock::now();
        double cpu1 = ThreadCpuMs();
        renderer.Finish();
        device.Present();
        auto t2 = Clock::now();
        if (!split) return;
        split->frameCpu += ProcessCpuMs() - processCpu0;
        split->submissionCpu += cpu1 - cpu0;
        split->submission += t1 - t0;
        split->scene += t1 - t0;
        split->wait += t2 - t1;
        split->frames.push_back(Ms(t2 - t0));
    }
};

void BM_ReferenceBoxes(benchmark::State& state) {
    engine::Log::SetConsole(false);
    BoxesRig rig;
    if (rig.device.IsHeadless()) {
        state.SkipWithError("no GL context");
        return;
    }
    Split split;
    for (auto _ : state) {
        rig.Frame(&split);
        state.SetIterationTime(split.frames.back() * 1e-3);
    }
    split.Report(state, rig.renderer.Stats());
}

void BM_DemoFrameSimulationOnly(benchmark::State& state) {
    SceneFrames(state, "Demo", false);
}
void BM_DemoFrameWithRendering(benchmark::State& state) {
    SceneFrames(state, "Demo", true);
}
void BM_GamePlayFrameSimulationOnly(benchmark::State& state) {
    SceneFrames(state, "GamePlay", false);
}
void BM_GamePlayFrameWithRendering(benchmark::State& state) {
    SceneFrames(state, "GamePlay", true);
}

BENCHMARK(BM_ReferenceBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DemoFrameSimulationOnly)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoFrameWithRendering)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GamePlayFrameSimulationOnly)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamePlayFrameWithRendering)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Kept out of line so that callgrind can collect exactly these frames.
[[gnu::noinline]] void ProfiledFrames(const std::function<void()>& frame, int frames) {
    for (int i = 0; i < frames; ++i)
        frame();
}

int Profile(int argc, char** argv) {
    engine::Log::SetConsole(false);
    const std::string what = argc > 2 ? argv[2] : "GamePlay";
    const int frames = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    if (what == "boxes") {
        BoxesRig rig;
        if (rig.device.IsHeadless()) return 1;
        ProfiledFrames([&] { rig.Frame(nullptr); }, frames);
        return 0;
    }
    trailtown::RegisterAllTypes();
    SceneRig rig(what, true);
    if (!rig.error.empty()) {
        std::fprintf(stderr, "frame_bench: %s\n", rig.error.c_str());
        return 1;
    }
    ProfiledFrames([&] { rig.world.Step(STEP); }, frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "profile") == 0) return Profile(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
