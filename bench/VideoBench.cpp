// The cross-promotion trailer's cost on the main thread: one picture decoded and converted to RGBA
// (a packaged 320x180 trailer), and the VideoPlayer's Update averaged over 60 fps frames, looping.
// Both as a fraction of a 60 fps frame (the `frames` counter).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSource.h"
#include "engine/video/ffmpeg/FfmpegVideoSource.h"

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
const std::string TRAILER = std::string(TRAILTOWN_CONTENT_DIR) + "/video/fruit_lanes.mp4";

void BM_DecodeAndConvertOnePicture(benchmark::State& state) {
    std::string error;
    auto decoder = engine::FfmpegVideoSource().Open(TRAILER, &error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Image picture;
    double t = 0, total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (decoder->DecodeNext(&t, &error) != engine::VideoDecoder::Status::Frame) {
            decoder->Rewind(&error);
            start = std::chrono::steady_clock::now();  // the loop's seek is not a picture's cost
            decoder->DecodeNext(&t, &error);
        }
        decoder->CopyFrame(picture);
        benchmark::DoNotOptimize(picture.pixels.data());
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["frames"] = total / static_cast<double>(state.iterations()) / FRAME_SECONDS;
}

void BM_PlayerUpdateAt60Fps(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::InstallVideoSource(std::make_shared<engine::FfmpegVideoSource>());
    engine::World world;
    world.BeginEmptyScene("Bench");
    engine::GameObject* go = engine::GameObject::Create("Promo");
    go->AddComponent<engine::ui::RawImage>();
    auto* player = go->AddComponent<engine::VideoPlayer>();
    player->clip = engine::VideoClip::FromFile(TRAILER);
    player->Play();
    world.Step(1.0f / 60);  // Start; the clock the player reads then stays at one 60 fps frame
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        player->Update();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (!player->IsPlaying()) state.SkipWithError("the player stopped");
    state.counters["frames"] = total / static_cast<double>(state.iterations()) / FRAME_SECONDS;
}

BENCHMARK(BM_DecodeAndConvertOnePicture)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerUpdateAt60Fps)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
