// Runs the minimal game headless as a player would: waits for the SDK, clears a stage, taps the
// interstitial button and closes the ad, taps the rewarded button and watches the video to the end.
// Prints what happened; exits 0 when the SDK started, both ads showed and the reward was paid once.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "MinimalGame.h"
#include "engine/core/Application.h"
#include "engine/core/ThreadingMode.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "platform/attribution/standin/AttributionRecorder.h"
#include "platform/eventlog/EventLog.h"
#include "platform/mediation/standin/MediationPump.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "platform/social/standin/SocialRecorder.h"
#include "sdk/RegisterSdk.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/Halcyra.h"
#include "sdk/core/HalcyraSettings.h"

namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;
constexpr int MAX_FRAMES = 120 * 60;  // two minutes of game time for any one wait

// Steps frames until `done`; false when it never was.
bool StepUntil(engine::World& world, const std::function<bool()>& done) {
    for (int frame = 0; frame < MAX_FRAMES; ++frame) {
        if (done()) return true;
        world.Step(FRAME_SECONDS);
    }
    return done();
}

int Fail(const char* what) {
    std::printf("minimal: FAILED: %s\n", what);
    return 1;
}

std::shared_ptr<Brisko::HalcyraSettings> Settings() {
    auto settings = std::make_shared<Brisko::HalcyraSettings>();
    settings->logLevel = Brisko::LogLevel::Info;
    settings->initializationDelay = 0.5f;
    settings->adSettings = std::make_shared<Brisko::AdSettings>();
    settings->adSettings->AOS_IS_AdUnitID = "minimal-interstitial";
    settings->adSettings->AOS_RV_AdUnitID = "minimal-rewarded";
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: minimal DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path dataDir = argv[1];
    std::filesystem::create_directories(dataDir);
    engine::PlayerPrefs::SetDataDir(dataDir.string());
    engine::Application::SetBundleIdentifier("com.example.minimal");
    Brisko::HalcyraSettings::SetInstance(Settings());

    // Frames here take no real time: polled, the stand-in's answers land in the same frames every run.
    engine::SetProgramThreadingMode(engine::ThreadingMode::Polled);
    engine::World world;
    auto mediation = std::make_shared<platform::mediation::MediationStandIn>(
        platform::mediation::MediationMode::Simulated);
    platform::mediation::PumpEveryFrame(world, mediation);
    auto attribution = std::make_shared<platform::attribution::AttributionRecorder>(
        platform::attribution::AttributionSettings{dataDir});
    Brisko::RegisterSdk({.mediation = mediation,
                         .attribution = attribution,
                         .social = std::make_shared<platform::social::SocialRecorder>(
                             platform::social::SocialSettings{.dataDirectory = dataDir}),
                         .android = std::make_shared<platform::android::XmlFileAndroidBridge>()});

    bool sdkReady = false;
    Brisko::Halcyra::OnHalcyraInitialized.Add([&sdkReady] { sdkReady = true; });
    world.BeginEmptyScene("Minimal");
    engine::Application::RunAfterFirstSceneLoadHooks();
    minimal::MinimalGame game;

    if (!StepUntil(world, [&] { return sdkReady; })) return Fail("the SDK did not start");
    std::printf("minimal: Halcyra %s initialized\n", std::string(Brisko::Halcyra::VERSION).c_str());

    game.StartStage();
    game.ClearStage();
    std::printf("minimal: stage 1 cleared, now stage %d\n", game.Stage());

    int interstitialsShown = 0;
    Brisko::AdsManager::OnBeforeInterstitial.Add([&interstitialsShown] { ++interstitialsShown; });
    if (!StepUntil(world, [&] { return game.InterstitialButton().Press(); }))
        return Fail("the interstitial button never showed an ad");
    if (interstitialsShown != 1) return Fail("the interstitial did not show once");
    world.Step(FRAME_SECONDS);
    if (!mediation->CloseFullscreenAd(false)) return Fail("no interstitial on screen to close");
    world.Step(FRAME_SECONDS);
    std::printf("minimal: interstitial shown and closed\n");

    if (!StepUntil(world, [&] { return game.RewardedButton().Press(); }))
        return Fail("the rewarded button never showed an ad");
    world.Step(FRAME_SECONDS);
    if (!mediation->CloseFullscreenAd(true)) return Fail("no rewarded ad on screen to close");
    StepUntil(world, [&] { return game.Coins() != 0; });
    // Nothing more to close or grant: the reward is paid once.
    mediation->CloseFullscreenAd(true);
    mediation->GrantReward();
    for (int frame = 0; frame < 60; ++frame)
        world.Step(FRAME_SECONDS);
    if (game.Coins() != minimal::MinimalGame::REWARD_COINS)
        return Fail("the reward was not paid exactly once");
    std::printf("minimal: rewarded ad watched, %d coins\n", game.Coins());

    // What the SDK told the attribution SDK: the stage's two events and one revenue per ad shown.
    std::string stageEvents;
    for (const platform::EventRecord& record : attribution->Log().Records("event"))
        stageEvents += (stageEvents.empty() ? "" : ", ") + record.name;
    std::size_t revenues = attribution->Log().Records("adRevenue").size();
    std::printf("minimal: stage events %s; %zu ad revenues\n", stageEvents.c_str(), revenues);
    if (stageEvents != "Try, Clear" || revenues != 2)
        return Fail("the attribution SDK was not told each once");
    std::printf("minimal: done\n");
    return 0;
}
