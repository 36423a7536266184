#include "app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/AutoPlayGlue.h"
#include "app/HttpClientChoice.h"
#include "app/PlatformChoice.h"
#include "app/StandInConsent.h"
#include "app/StandInVendors.h"
#include "app/TypeRegistration.h"
#include "app/WindowEvents.h"
#include "app/testing/ProgressDriver.h"
#include "app/testing/SaveTrace.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ThreadingMode.h"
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
#include "game/consent/ConsentStore.h"
#include "game/daily/DailyRun.h"
#include "platform/adoverlay/AdOverlay.h"
#include "platform/analytics/standin/AnalyticsRecorder.h"
#include "platform/haptics/HapticsDevice.h"
#include "platform/links/standin/RecordingLinkOpener.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "sdk/RegisterSdk.h"
#include "sdk/core/HalcyraConstants.h"

namespace trailtown {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* DEFAULT_SCENE = "Splash";  // the publisher's splash, then "GamePlay"
constexpr float HEADLESS_FRAME = 1.0f / 60.0f;

std::atomic<bool> g_interrupted{false};

void OnSignal(int) {
    g_interrupted = true;
}

}  // namespace

// Declared in the order they are built, so that they are torn down in the reverse.
struct App::State {
    bool headless = false;
    bool paced = false;         // frames wait for their time; Run's business, Step never sleeps
    bool windowEvents = false;  // a visible window whose events are read
    std::optional<engine::InputRecording> replay;
    engine::InputRecording recording;
    std::optional<platform::mediation::AdNetworkSimulatorConfig> adConfig;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<autoplay::AutoPlayer> bot;
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::ui::UiRenderer> uiRenderer;
    std::shared_ptr<platform::haptics::HapticsDevice> haptics;  // installed while the App lives
    std::unique_ptr<engine::AudioDevice> audio;
    bool held = false;  // the pointer, between frames
    float pointerX = 0, pointerY = 0;
    Clock::time_point last;  // the previous frame's start in a window; pacing's mark
    long long frame = 0;
    bool paused = false;  // by the host (Pause)
};

App::App(Options options) : options_(std::move(options)), s_(std::make_unique<State>()) {}

App::~App() {
    if (s_->haptics) platform::haptics::InstallDevice(nullptr);
    InstallConsentStore(nullptr);
}

bool App::Configure() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!options_.logFile.empty()) {
        std::string error;
        if (!engine::Log::OpenFile(options_.logFile, &error)) {
            std::cerr << "trailtown: " << error << "\n";
            exitCode_ = 2;
            return false;
        }
    }
    s_->headless = options_.headless;
    if (!s_->headless && !HasDisplay()) {
        std::cerr << "trailtown: no display found; running headless (use --frames or Ctrl+C to stop)\n";
        s_->headless = true;
    }
    engine::PlayerPrefs::SetStorage(ProgramStorage());
    if (!options_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.dataDir, ec);
        engine::Application::SetPersistentDataPath(options_.dataDir);
        engine::SaveResult r = engine::PlayerPrefs::SetDataDir(options_.dataDir);
        if (!r) engine::Log::Error("Saved progress could not be opened: " + r.error);
    }
    if (std::string error; !InstallSaveTraceFromEnvironment(&error)) {
        std::cerr << "trailtown: " << error << "\n";
        exitCode_ = 2;
        return false;
    }
    if (!options_.settingsUrl.empty())
        Brisko::HalcyraConstants::SetSettingsServerBaseUrl(options_.settingsUrl);
    engine::SetProgramThreadingMode(ThreadingFor(options_));
    InstallHttpClient();
    engine::Random::InitState(
        options_.seed.value_or(static_cast<std::uint64_t>(Clock::now().time_since_epoch().count())));

    if (!options_.replay.empty()) {
        std::string error;
        s_->replay = engine::InputRecording::Load(options_.replay, &error);
        if (!s_->replay) {
            std::cerr << "trailtown: bad replay file: " << error << "\n";
            exitCode_ = 2;
            return false;
        }
    }
    auto adConfig = platform::mediation::AdNetworkSimulatorConfigForFlag(options_.adConfig);
    if (!adConfig.config) {
        std::cerr << "trailtown: " << adConfig.error << "\n";
        exitCode_ = 2;
        return false;
    }
    s_->adConfig = std::move(adConfig.config);
    return true;
}

bool App::Wire() {
    WireVideo();
    if (!WireWorld()) return false;
    WireDevices();
    // Headless runs simulate at a fixed step as fast as they can when bounded, in real time otherwise.
    s_->paced = !s_->headless || (!options_.frames && !options_.seconds && !s_->replay && !s_->bot);
    s_->windowEvents = !s_->headless && !s_->device->IsHeadless();
    s_->last = Clock::now();
    return true;
}

bool App::WireWorld() {
    RegisterAllTypes();
    s_->world = std::make_unique<engine::World>();
    engine::World& world = *s_->world;
    // Every file the program writes goes into the data directory (the store's folder by default).
    std::filesystem::path dataDir = options_.dataDir.empty()
                                        ? std::filesystem::path(engine::PlayerPrefs::Path()).parent_path()
                                        : std::filesystem::path(options_.dataDir);
    StandInVendors standIns = MakeStandInVendors(world, dataDir, *s_->adConfig);
    Brisko::VendorSdks vendors = std::move(standIns.vendors);
    InstallConsentStore(MakeStandInConsentStore(standIns.android, AskForConsent(options_, s_->headless)));
    // Unattended headless runs close ads by themselves; a person, a replay or the bot closes them.
    bool unattended = s_->headless && options_.replay.empty() && !options_.autoplay;
    platform::adoverlay::AdOverlay* ads = platform::adoverlay::InstallAdOverlay(
        world, standIns.mediation, {.autoCloseSeconds = unattended ? 1.0 : 0.0});
    if (options_.autoplay) s_->bot = MakeAutoPlayer(options_, ads);
    // The game's own glue shares the social SDK with the publisher SDK; the analytics SDK is the game's.
    InstallAdsGlue({std::make_shared<platform::analytics::AnalyticsRecorder>(
                        platform::analytics::AnalyticsSettings{.dataDirectory = dataDir}),
                    vendors.social});
    Brisko::RegisterSdk(std::move(vendors));
    // Store links go to the desktop's opener in a window; headless runs only record them.
    if (s_->headless)
        platform::links::InstallOpener(std::make_shared<platform::links::RecordingLinkOpener>(dataDir));
    else
        platform::links::InstallOpener(MakeSystemLinkOpener());
    world.sceneLoaded.Add([](const std::string& name) { engine::Log::Info("Scene loaded: " + name); });
    if (std::string error; !InstallProgressDriverFromEnvironment(world, &error)) {
        std::cerr << "trailtown: " << error << "\n";
        exitCode_ = 2;
        return false;
    }
    if (options_.dailyDay) daily::DailyRun::day = options_.dailyDay;
    std::string scene = options_.scene.empty() ? DEFAULT_SCENE : options_.scene;
    if (std::string error; !world.LoadSceneNow(scene, &error)) {
        engine::Log::Error(error);
        exitCode_ = 1;
        return false;
    }
    return true;
}

// Before the first scene: its cross-promotion button plays as it loads.
void App::WireVideo() {
    InstallProgramVideoSource();
}

void App::WireDevices() {
    // A picture is made in a window, or offscreen when a headless run asks for a screenshot.
    engine::DeviceOptions deviceOptions;
    deviceOptions.headless = s_->headless && options_.screenshot.empty();
    deviceOptions.hidden = s_->headless;
    deviceOptions.fitDisplay = options_.windowWidth == 0;
    if (options_.windowWidth > 0) {
        deviceOptions.width = options_.windowWidth;
        deviceOptions.height = options_.windowHeight;
    }
    // The game is laid out for a portrait phone: other window shapes get bars.
    deviceOptions.pictureShape = {9, 16};
    s_->device = std::make_unique<engine::GraphicsDevice>(deviceOptions);
    engine::GraphicsDevice& device = *s_->device;
    s_->renderer = std::make_unique<engine::Renderer>(device);
    s_->renderer->WarmUp();  // the rasteriser's code for every kind of draw, before the first frame needs it
    s_->uiRenderer = std::make_unique<engine::ui::UiRenderer>(*s_->renderer);
    // Picture resources are named without an extension ("textures/brisko_logo"); generated textures
    // and PNG files under content/ with one ("ui/cog.png").
    s_->uiRenderer->spriteLookup = [resources = engine::ui::ResourceSprites()](std::string_view name) {
        if (name.ends_with(".png")) return engine::MaterialLibrary::NamedTexture(std::string(name), nullptr);
        return resources(name);
    };
    engine::Screen::SetSize(device.Width(), device.Height());
    // Before the audio thread starts: SDL's subsystem start-up is not safe on two threads at once.
    s_->haptics = OpenHapticsDevice();
    platform::haptics::InstallDevice(s_->haptics);
    s_->audio = std::make_unique<engine::AudioDevice>();
    // Headless, nothing is heard: the device waits for the first sound, so runs without one never load
    // the mixer. In a window it opens beside the first frames, which a slow or missing device would
    // otherwise hold up.
    if (s_->audio->Open(
            {.headless = s_->headless, .openOnFirstSound = s_->headless, .openInBackground = !s_->headless}))
        engine::AudioListener::SetOutput(&s_->audio->Mixer());
    s_->world->renderHook = [this] {
        if (!drawing_) return;
        DrawFrame();
        if (!s_->device->IsHeadless()) s_->device->Present();
    };
}

void App::DrawFrame() {
    if (s_->device->IsHeadless()) return;
    ++framesDrawn_;
    engine::Renderer& renderer = *s_->renderer;
    engine::RenderSystem& scene = s_->world->GetSystem<engine::RenderSystem>();
    renderer.BeginFrame(scene.ClearColor(renderer.GetLighting()));
    scene.SubmitScene(renderer);
    s_->uiRenderer->Draw(*s_->world);
    renderer.EndFrame();
}

bool App::Step() {
    State& s = *s_;
    if (!s.world || !s.device) return false;
    if (engine::Application::QuitRequested() || g_interrupted) return false;
    if (options_.frames && s.frame >= *options_.frames) return false;
    if (options_.seconds && s.world->time.time + 1e-9 >= *options_.seconds) return false;
    if (s.bot && s.bot->Finished()) return false;
    s.audio->Update();
    engine::InputFrame input;
    if (!ReadInput(input)) return false;
    engine::Input::SetFrame(input);
    if (!options_.record.empty())
        s.recording.frames.push_back(
            engine::InputRecording::ToRecorded(input, engine::Screen::Width(), engine::Screen::Height()));
    s.world->Step(input.deltaTime);
    ++s.frame;
    return true;
}

bool App::ReadInput(engine::InputFrame& input) {
    State& s = *s_;
    if (s.windowEvents) {
        WindowEvents ev = PumpWindowEvents(input, s.held, s.pointerX, s.pointerY, *s.device);
        if (ev.quit) return false;
        if (ev.resized) engine::Screen::SetSize(s.device->Width(), s.device->Height());
        if (ev.focusChanged) s.world->SendApplicationFocus(ev.focused);
        if (ev.pauseChanged) s.world->SendApplicationPause(ev.paused);
    }
    if (s.replay) {
        if (static_cast<size_t>(s.frame) >= s.replay->frames.size()) return false;
        input = engine::InputRecording::FromRecorded(s.replay->frames[static_cast<size_t>(s.frame)],
                                                     engine::Screen::Width(), engine::Screen::Height());
    } else if (s.headless || fixedFrameTime_) {
        input.deltaTime = HEADLESS_FRAME;
    } else {
        auto now = Clock::now();
        input.deltaTime = std::chrono::duration<float>(now - s.last).count();
        s.last = now;
    }
    if (s.bot) input = s.bot->NextFrame(input.deltaTime);  // the bot's finger replaces the player's
    return true;
}

void App::Pause(bool paused) {
    State& s = *s_;
    if (!s.world || paused == s.paused) return;
    s.paused = paused;
    s.world->SendApplicationPause(paused);
    if (!paused) s.last = Clock::now();
}

void App::Run() {
    while (Step())
        Pace();
}

void App::Pace() {
    if (!s_->paced) return;
    int fps = engine::Application::TargetFrameRate() > 0 ? engine::Application::TargetFrameRate() : 60;
    std::this_thread::sleep_until(s_->last + std::chrono::duration<double>(1.0 / fps));
    if (s_->headless) s_->last = Clock::now();
}

int App::Shutdown() {
    State& s = *s_;
    if (!s.world || !s.device) return exitCode_;
    if (!options_.screenshot.empty()) {
        DrawFrame();  // the last frame again, read back before it is shown
        if (!s.device->SaveScreenshot(options_.screenshot))
            engine::Log::Error("Screenshot not written: " + options_.screenshot);
    }

    s.world->SendApplicationQuit();
    int code = s.bot && !s.bot->Succeeded() && (s.bot->Finished() || options_.lastLevel) ? 1 : 0;
    engine::AudioListener::SetOutput(nullptr);
    if (std::string error; !options_.record.empty() && !s.recording.Save(options_.record, &error)) {
        engine::Log::Error("Input recording not written: " + error);
        code = 1;
    }
    if (engine::SaveResult r = engine::PlayerPrefs::Save(); !r)
        engine::Log::Error("Progress not saved: " + r.error);
    return code;
}

}  // namespace trailtown
