#include "app/GameApp.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/AutoPlayGlue.h"
#include "app/ControllerHaptics.h"
#include "app/TypeRegistration.h"
#include "app/WindowEvents.h"
#include "app/testing/ProgressDriver.h"
#include "app/testing/SaveTrace.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ResourceSprites.h"
#include "engine/ui/UiRenderer.h"
#include "game/ads/AdsGlue.h"
#include "platform/adoverlay/AdOverlay.h"
#include "platform/analytics/AnalyticsRecorder.h"
#include "platform/links/RecordingLinkOpener.h"
#include "platform/links/SystemLinkOpener.h"
#include "platform/mediation/MediationStandIn.h"
#include "sdk/RegisterSdk.h"
#include "sdk/core/HalcyraConstants.h"

namespace trailtown {
namespace {

constexpr const char* DEFAULT_SCENE = "Splash";  // the publisher's splash, then "GamePlay"
constexpr float HEADLESS_FRAME = 1.0f / 60.0f;

std::atomic<bool> g_interrupted{false};

void OnSignal(int) {
    g_interrupted = true;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int RunGame(const Options& options) {
    using Clock = std::chrono::steady_clock;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!options.logFile.empty()) {
        std::string error;
        if (!engine::Log::OpenFile(options.logFile, &error)) {
            std::cerr << "trailtown: " << error << "\n";
            return 2;
        }
    }
    bool headless = options.headless;
    if (!headless && !HasDisplay()) {
        std::cerr << "trailtown: no display found; running headless (use --frames or Ctrl+C to stop)\n";
        headless = true;
    }
    if (!options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        engine::Application::SetPersistentDataPath(options.dataDir);
        engine::SaveResult r = engine::PlayerPrefs::SetDataDir(options.dataDir);
        if (!r) engine::Log::Error("Saved progress could not be opened: " + r.error);
    }
    if (std::string error; !InstallSaveTraceFromEnvironment(&error)) {
        std::cerr << "trailtown: " << error << "\n";
        return 2;
    }
    if (!options.settingsUrl.empty()) Brisko::HalcyraConstants::SetSettingsServerBaseUrl(options.settingsUrl);
    engine::Random::InitState(
        options.seed.value_or(static_cast<std::uint64_t>(Clock::now().time_since_epoch().count())));

    std::optional<engine::InputRecording> replay;
    if (!options.replay.empty()) {
        std::string error;
        replay = engine::InputRecording::Load(options.replay, &error);
        if (!replay) {
            std::cerr << "trailtown: bad replay file: " << error << "\n";
            return 2;
        }
    }
    engine::InputRecording recording;
    auto adConfig = platform::mediation::AdNetworkSimulatorConfigForFlag(options.adConfig);
    if (!adConfig.config) {
        std::cerr << "trailtown: " << adConfig.error << "\n";
        return 2;
    }

    RegisterAllTypes();
    engine::World world;
    // Every file the program writes goes into the data directory (the store's folder by default).
    std::filesystem::path dataDir = options.dataDir.empty()
                                        ? std::filesystem::path(engine::PlayerPrefs::Path()).parent_path()
                                        : std::filesystem::path(options.dataDir);
    Brisko::VendorSdks vendors = Brisko::MakeStandInVendors(world, dataDir, *adConfig.config);
    // Unattended headless runs close ads by themselves; a person, a replay or the bot closes them.
    bool unattended = headless && options.replay.empty() && !options.autoplay;
    platform::adoverlay::AdOverlay* ads = platform::adoverlay::InstallAdOverlay(
        world, std::dynamic_pointer_cast<platform::mediation::MediationStandIn>(vendors.mediation),
        {.autoCloseSeconds = unattended ? 1.0 : 0.0});
    std::unique_ptr<autoplay::AutoPlayer> bot = options.autoplay ? MakeAutoPlayer(options, ads) : nullptr;
    // The game's own glue shares the social SDK with the publisher SDK; the analytics SDK is the game's.
    InstallAdsGlue({std::make_shared<platform::analytics::AnalyticsRecorder>(
                        platform::analytics::AnalyticsSettings{.dataDirectory = dataDir}),
                    vendors.social});
    Brisko::RegisterSdk(std::move(vendors));
    // Store links go to the desktop's opener in a window; headless runs only record them.
    if (headless)
        platform::links::InstallOpener(std::make_shared<platform::links::RecordingLinkOpener>(dataDir));
    else
        platform::links::InstallOpener(std::make_shared<platform::links::SystemLinkOpener>());
    world.sceneLoaded.Add([](const std::string& name) { engine::Log::Info("Scene loaded: " + name); });
    if (std::string error; !InstallProgressDriverFromEnvironment(world, &error)) {
        std::cerr << "trailtown: " << error << "\n";
        return 2;
    }
    std::string scene = options.scene.empty() ? DEFAULT_SCENE : options.scene;
    std::string error;
    if (!world.LoadSceneNow(scene, &error)) {
        engine::Log::Error(error);
        return 1;
    }

    // A picture is made in a window, or offscreen when a headless run asks for a screenshot.
    engine::DeviceOptions deviceOptions;
    deviceOptions.headless = headless && options.screenshot.empty();
    deviceOptions.hidden = headless;
    deviceOptions.fitDisplay = options.windowWidth == 0;
    if (options.windowWidth > 0) {
        deviceOptions.width = options.windowWidth;
        deviceOptions.height = options.windowHeight;
    }
    // The game is laid out for a portrait phone: other window shapes get bars.
    deviceOptions.pictureShape = {9, 16};
    engine::GraphicsDevice device(deviceOptions);
    engine::Renderer renderer(device);
    renderer.WarmUp();  // the rasteriser's code for every kind of draw, before the first frame needs it
    engine::ui::UiRenderer uiRenderer(renderer);
    // Picture resources are named without an extension ("textures/brisko_logo"); generated textures
    // and PNG files under content/ with one ("ui/cog.png").
    uiRenderer.spriteLookup = [resources = engine::ui::ResourceSprites()](std::string_view name) {
        if (name.ends_with(".png")) return engine::MaterialLibrary::NamedTexture(std::string(name), nullptr);
        return resources(name);
    };
    engine::Screen::SetSize(device.Width(), device.Height());
    // Before the audio thread starts: SDL's subsystem start-up is not safe on two threads at once.
    ControllerHaptics haptics;
    engine::AudioDevice audio;
    // Headless, nothing is heard: the device waits for the first sound, so runs without one never load
    // the mixer. In a window it opens beside the first frames, which a slow or missing device would
    // otherwise hold up.
    if (audio.Open({.headless = headless, .openOnFirstSound = headless, .openInBackground = !headless}))
        engine::AudioListener::SetOutput(&audio.Mixer());
    auto drawFrame = [&] {
        if (device.IsHeadless()) return;
        engine::RenderSystem& scene = world.GetSystem<engine::RenderSystem>();
        renderer.BeginFrame(scene.ClearColor(renderer.GetLighting()));
        scene.SubmitScene(renderer);
        uiRenderer.Draw(world);
        renderer.EndFrame();
    };
    world.renderHook = [&] {
        drawFrame();
        if (!device.IsHeadless()) device.Present();
    };

    // Headless runs simulate at a fixed step as fast as they can when bounded, in real time otherwise.
    bool paced = !headless || (!options.frames && !options.seconds && !replay && !bot);
    bool windowEvents = !headless && !device.IsHeadless();
    bool held = false;
    float pointerX = 0, pointerY = 0;
    auto last = Clock::now();
    long long frame = 0;
    while (!engine::Application::QuitRequested() && !g_interrupted) {
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && world.time.time + 1e-9 >= *options.seconds) break;
        if (bot && bot->Finished()) break;
        audio.Update();
        engine::InputFrame input;
        if (windowEvents) {
            WindowEvents ev = PumpWindowEvents(input, held, pointerX, pointerY, device);
            if (ev.quit) break;
            if (ev.resized) engine::Screen::SetSize(device.Width(), device.Height());
            if (ev.focusChanged) world.SendApplicationFocus(ev.focused);
            if (ev.pauseChanged) world.SendApplicationPause(ev.paused);
        }
        if (replay) {
            if (static_cast<size_t>(frame) >= replay->frames.size()) break;
            input = engine::InputRecording::FromRecorded(replay->frames[static_cast<size_t>(frame)],
                                                         engine::Screen::Width(), engine::Screen::Height());
        } else if (headless) {
            input.deltaTime = HEADLESS_FRAME;
        } else {
            auto now = Clock::now();
            input.deltaTime = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (bot) input = bot->NextFrame(input.deltaTime);  // the bot's finger replaces the player's
        engine::Input::SetFrame(input);
        if (!options.record.empty())
            recording.frames.push_back(
                engine::InputRecording::ToRecorded(input, engine::Screen::Width(), engine::Screen::Height()));
        world.Step(input.deltaTime);
        ++frame;
        if (paced) {
            int fps =
                engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60;
            std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
            if (headless) last = Clock::now();
        }
    }
    if (!options.screenshot.empty()) {
        drawFrame();  // the last frame again, read back before it is shown
        if (!device.SaveScreenshot(options.screenshot))
            engine::Log::Error("Screenshot not written: " + options.screenshot);
    }

    world.SendApplicationQuit();
    int code = bot && !bot->Succeeded() && (bot->Finished() || options.lastLevel) ? 1 : 0;
    engine::AudioListener::SetOutput(nullptr);
    if (!options.record.empty() && !recording.Save(options.record, &error)) {
        engine::Log::Error("Input recording not written: " + error);
        code = 1;
    }
    if (engine::SaveResult r = engine::PlayerPrefs::Save(); !r)
        engine::Log::Error("Progress not saved: " + r.error);
    return code;
}

}  // namespace trailtown
