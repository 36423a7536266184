#include "SampleGame.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/ThreadingMode.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "platform/mediation/standin/MediationPump.h"
#include "platform/social/standin/SocialRecorder.h"
#include "sdk/RegisterSdk.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/core/Halcyra.h"
#include "sdk/core/HalcyraSettings.h"

namespace samples {

// Counts steps, not wall-clock time: 7200 steps of 1/60 s make 120 s of game time, however fast
// they run.
constexpr int MAX_FRAMES = 120 * 60;

bool SampleGame::Start(const SampleOptions& options) {
    // sample: store
    std::filesystem::create_directories(options.dataDir);
    engine::PlayerPrefs::SetDataDir(options.dataDir.string());
    engine::Application::SetBundleIdentifier("com.example.sample");
    // end sample: store

    // sample: settings
    auto settings = std::make_shared<Brisko::HalcyraSettings>();
    settings->logLevel = options.logLevel;  // Info shows the start-up, Debug the consent too
    settings->initializationDelay = 0.5f;
    settings->isTestMode = options.testMode;
    settings->adSettings = std::make_shared<Brisko::AdSettings>();
    settings->adSettings->AOS_IS_AdUnitID = "sample-interstitial";
    settings->adSettings->AOS_RV_AdUnitID = "sample-rewarded";
    // Installed before the hooks below run, so the SDK starts with these packaged ids; a
    // successful settings fetch can replace them later.
    Brisko::HalcyraSettings::SetInstance(settings);
    // end sample: settings

    // sample: vendors
    engine::SetProgramThreadingMode(engine::ThreadingMode::Polled);
    mediation = std::make_shared<platform::mediation::MediationStandIn>(
        platform::mediation::MediationMode::Simulated);
    platform::mediation::PumpEveryFrame(world, mediation);
    attribution = std::make_shared<platform::attribution::AttributionRecorder>(
        platform::attribution::AttributionSettings{options.dataDir});
    Brisko::RegisterSdk({.mediation = mediation,
                         .attribution = attribution,
                         .social = std::make_shared<platform::social::SocialRecorder>(
                             platform::social::SocialSettings{.dataDirectory = options.dataDir}),
                         .android = std::make_shared<platform::android::XmlFileAndroidBridge>(
                             platform::android::AndroidBridgeSettings{options.sharedPreferencesFile})});
    // end sample: vendors

    // sample: start
    Brisko::Halcyra::OnHalcyraInitialized.Add([this] { sdkReady = true; });
    // The ready callback is already added above, so an initialization that finishes inside the
    // hooks is not missed.
    world.BeginEmptyScene("Main");
    engine::Application::RunAfterFirstSceneLoadHooks();  // the SDK starts itself from here
    return StepUntil([this] { return sdkReady; });
    // end sample: start
}

bool SampleGame::StepUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < MAX_FRAMES; ++frame) {
        if (done()) return true;
        world.Step(FRAME_SECONDS);
    }
    // The loop tests before each step, so a condition that already holds costs no frame; this last
    // test covers the final step.
    return done();
}

void SampleGame::StepFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame)
        world.Step(FRAME_SECONDS);
}

}  // namespace samples
