// Frame time at 720x1280 with the offscreen driver (software GL, llvmpipe, here), split into simulation,
// draw submission (BeginFrame to EndFrame) and waiting for the rasteriser (Renderer::Finish; the
// offscreen Present does not wait). Compared with a reference scene of 400 plain lit boxes drawn through
// the same Renderer in the same run. Run it under `taskset -c 0,1` too: llvmpipe follows the mask.
// Counters are per-frame means in milliseconds; the benchmark's own time is the whole frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/TypeRegistration.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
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

// This thread's CPU time: submission wall time also holds waits for the rasteriser's threads when
// llvmpipe's binning queue is full, which this leaves out.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Split {
    double simulation = 0, submission = 0, wait = 0;
    double scene = 0, ui = 0, endFrame = 0;  // the parts of submission
    double submissionCpu = 0;
    std::vector<double> frames;

    void Report(benchmark::State& state, int drawCalls, int triangles) {
        double n = static_cast<double>(std::max<size_t>(frames.size(), 1));
        state.counters["simMs"] = simulation / n;
        state.counters["submitMs"] = submission / n;
        state.counters["waitMs"] = wait / n;
        state.counters["submitCpuMs"] = submissionCpu / n;
        state.counters["sceneMs"] = scene / n;
        state.counters["uiMs"] = ui / n;
        state.counters["endFrameMs"] = endFrame / n;
        std::sort(frames.begin(), frames.end());
        if (!frames.empty()) state.counters["p95Ms"] = frames[frames.size() * 95 / 100];
        state.counters["drawCalls"] = drawCalls;
        state.counters["triangles"] = triangles;
    }
};

engine::DeviceOptions Options(bool headless) {
    engine::DeviceOptions options;
    options.hidden = true;
    options.headless = headless;
    return options;
}

// A scene file stepped by its World; the render hook times submission and the wait separately.
void SceneFrames(benchmark::State& state, const std::string& scene, bool render) {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
    engine::GraphicsDevice device(Options(!render));
    if (render && device.IsHeadless()) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::Renderer renderer(device);
    engine::ui::UiRenderer ui(renderer);
    engine::Screen::SetSize(device.Width(), device.Height());
    engine::World world;
    std::string error;
    if (!world.LoadSceneNow(scene, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Clock::duration submit{}, wait{}, sceneTime{}, uiTime{}, endTime{};
    double submitCpu = 0;
    world.renderHook = [&] {
        if (device.IsHeadless()) return;
        auto t0 = Clock::now();
        double cpu0 = ThreadCpuMs();
        auto& rs = world.GetSystem<engine::RenderSystem>();
        renderer.BeginFrame(rs.clearColor);
        rs.SubmitScene(renderer);
        auto ta = Clock::now();
        ui.Draw(world);
        auto tb = Clock::now();
        renderer.EndFrame();
        auto t1 = Clock::now();
        submitCpu += ThreadCpuMs() - cpu0;
        renderer.Finish();
        device.Present();
        auto t2 = Clock::now();
        submit += t1 - t0;
        wait += t2 - t1;
        sceneTime += ta - t0;
        uiTime += tb - ta;
        endTime += t1 - tb;
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        world.Step(STEP);
    Split split;
    const engine::RenderStats before = renderer.Stats();
    for (auto _ : state) {
        submit = wait = sceneTime = uiTime = endTime = {};
        submitCpu = 0;
        auto start = Clock::now();
        world.Step(STEP);
        auto frame = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(frame).count());
        split.simulation += Ms(frame - submit - wait);
        split.submission += Ms(submit);
        split.wait += Ms(wait);
        split.scene += Ms(sceneTime);
        split.ui += Ms(uiTime);
        split.endFrame += Ms(endTime);
        split.submissionCpu += submitCpu;
        split.frames.push_back(Ms(frame));
    }
    split.Report(state, renderer.Stats().drawCalls, renderer.Stats().triangles);
    // Uploads in a frame can make the software rasteriser finish earlier work first.
    auto perFrame = [&](uint64_t now, uint64_t then) {
        return static_cast<double>(now - then) /
               static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    };
    state.counters["bufferUpdates"] = perFrame(renderer.Stats().bufferUpdates, before.bufferUpdates);
    state.counters["textureUploads"] = perFrame(renderer.Stats().textureUploads, before.textureUploads);
}

// The reference: 400 lit boxes in a 20 x 20 grid filling the view, one draw each, nothing simulated.
void BM_ReferenceBoxes(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::GraphicsDevice device(Options(false));
    if (device.IsHeadless()) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::Renderer renderer(device);
    engine::Mesh box(engine::Primitives::Box());
    std::vector<engine::Material> materials(5);
    for (size_t i = 0; i < materials.size(); ++i)
        materials[i].color = engine::Color::FromHex(0x3080E0u + 0x201000u * static_cast<unsigned>(i));
    std::vector<engine::Matrix4x4> models;
    for (int z = 0; z < 20; ++z)
        for (int x = 0; x < 20; ++x)
            models.push_back(engine::Matrix4x4::TRS({(x - 9.5f) * 1.2f, 0, (z - 9.5f) * 1.9f},
                                                    engine::Quaternion::Euler(0, 15.0f * (x + z), 0),
                                                    {0.9f, 0.9f, 0.9f}));
    float aspect = static_cast<float>(device.Width()) / static_cast<float>(device.Height());
    engine::Matrix4x4 camera =
        engine::Matrix4x4::TRS({0, 30, -16}, engine::Quaternion::Euler(57, 0, 0), engine::Vector3::One());
    renderer.SetCamera(camera.Inverse(), engine::Matrix4x4::Perspective(40, aspect, 0.3f, 200));
    auto frame = [&](Split* split) {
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
        split->submissionCpu += cpu1 - cpu0;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        split->submission += Ms(t1 - t0);
        split->wait += Ms(t2 - t1);
        split->frames.push_back(Ms(t2 - t0));
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        frame(nullptr);
    Split split;
    for (auto _ : state)
        frame(&split);
    split.Report(state, renderer.Stats().drawCalls, renderer.Stats().triangles);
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

}  // namespace

BENCHMARK_MAIN();
