// Starts the SDK with the stand-ins, headless, and steps frames until it says it is initialised.
// Exits 0 then, 1 when it never is.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/ThreadingMode.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "platform/attribution/standin/AttributionRecorder.h"
#include "platform/mediation/standin/MediationPump.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "platform/social/standin/SocialRecorder.h"
#include "sdk/RegisterSdk.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/core/Halcyra.h"
#include "sdk/core/HalcyraSettings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: consumer DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path dataDir = argv[1];
    std::filesystem::create_directories(dataDir);
    // Set before the world and the SDK exist, so saved values go to the caller's directory from
    // the start.
    engine::PlayerPrefs::SetDataDir(dataDir.string());
    engine::Application::SetBundleIdentifier("com.example.consumer");

    auto settings = std::make_shared<Brisko::HalcyraSettings>();
    settings->logLevel = Brisko::LogLevel::Info;
    settings->initializationDelay = 0.5f;
    settings->adSettings = std::make_shared<Brisko::AdSettings>();
    settings->adSettings->AOS_IS_AdUnitID = "consumer-interstitial";
    settings->adSettings->AOS_RV_AdUnitID = "consumer-rewarded";
    Brisko::HalcyraSettings::SetInstance(settings);

    // Frames here take no real time: polled, the stand-in's ready notification lands in the same frame
    // every run.
    engine::SetProgramThreadingMode(engine::ThreadingMode::Polled);
    engine::World world;
    auto mediation = std::make_shared<platform::mediation::MediationStandIn>(
        platform::mediation::MediationMode::Simulated);
    platform::mediation::PumpEveryFrame(world, mediation);
    Brisko::VendorSdks vendors;
    vendors.mediation = mediation;
    vendors.attribution = std::make_shared<platform::attribution::AttributionRecorder>(
        platform::attribution::AttributionSettings{});
    vendors.social = std::make_shared<platform::social::SocialRecorder>(platform::social::SocialSettings{});
    vendors.android = std::make_shared<platform::android::XmlFileAndroidBridge>();
    Brisko::RegisterSdk(vendors);

    bool initialized = false;
    // Added before the scene starts so the event cannot be missed. The flag is captured by
    // reference and outlives the loop that waits for it.
    Brisko::Halcyra::OnHalcyraInitialized.Add([&initialized] { initialized = true; });
    world.BeginEmptyScene("Main");
    engine::Application::RunAfterFirstSceneLoadHooks();
    // At most 600 steps of 1/60 second, which is 10 simulated seconds against a start delay of
    // 0.5.
    for (int frame = 0; frame < 600 && !initialized; ++frame)
        world.Step(1.0f / 60.0f);

    if (!initialized) {
        std::printf("consumer: the SDK did not start\n");
        return 1;
    }
    // The temporary string gives printf a null-terminated text and lives until the call is over.
    std::printf("consumer: Halcyra %s initialized\n", std::string(Brisko::Halcyra::VERSION).c_str());
    return 0;
}
