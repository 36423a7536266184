// Frame time of the demo scene: simulation plus rendering at 720x1280 with the offscreen driver
// (software GL here). Recorded, not asserted; compare with a plain simulation-only frame in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

namespace {

void Frames(benchmark::State& state, bool render) {
    engine::Log::SetConsole(false);
    trailtown::RegisterAllTypes();
    engine::DeviceOptions options;
    options.hidden = true;
    options.headless = !render;
    engine::GraphicsDevice device(options);
    engine::Renderer renderer(device);
    engine::ui::UiRenderer ui(renderer);
    engine::World world;
    if (!world.LoadSceneNow("Demo")) {
        state.SkipWithError("demo scene did not load");
        return;
    }
    world.renderHook = [&] {
        if (device.IsHeadless()) return;
        auto& scene = world.GetSystem<engine::RenderSystem>();
        renderer.BeginFrame(scene.clearColor);
        scene.SubmitScene(renderer);
        ui.Draw(world);
        renderer.EndFrame();
        device.Present();
    };
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
}

void BM_DemoFrameSimulationOnly(benchmark::State& state) {
    Frames(state, false);
}
void BM_DemoFrameWithRendering(benchmark::State& state) {
    Frames(state, true);
}

BENCHMARK(BM_DemoFrameSimulationOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoFrameWithRendering)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
