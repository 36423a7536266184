#include "sdk/RegisterSdk.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "platform/attribution/AttributionHost.h"
#include "platform/attribution/standin/AttributionRecorder.h"
#include "platform/mediation/standin/MediationPump.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "platform/social/standin/SocialRecorder.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/core/Halcyra.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/events/EventTracker.h"

namespace Brisko {

void RegisterSdkComponents() {
    engine::Registry::RegisterComponent<MainThreadDispatcher>("MainThreadDispatcher");
    platform::attribution::RegisterAttributionComponents();
}

void RegisterSdk(VendorSdks vendors) {
    RegisterSdkComponents();
    Vendors::Install(std::move(vendors));
    Halcyra::SetAdsManagerEntry({&AdsManager::PrepareManager, &AdsManager::Initialize});
    engine::Application::AddAfterFirstSceneLoadHook(&Halcyra::AfterSceneLoad);
    engine::Application::AddAfterFirstSceneLoadHook(&EventTracker::AfterSceneLoad);
}

VendorSdks MakeStandInVendors(engine::World& world, const std::filesystem::path& dataDirectory,
                              platform::mediation::AdNetworkSimulatorConfig simulatorConfig) {
    using namespace platform;
    auto mediation = std::make_shared<mediation::MediationStandIn>(mediation::MediationMode::Simulated,
                                                                   std::move(simulatorConfig));
    mediation::PumpEveryFrame(world, mediation);
    VendorSdks vendors;
    vendors.mediation = mediation;
    vendors.attribution =
        std::make_shared<attribution::AttributionRecorder>(attribution::AttributionSettings{dataDirectory});
    vendors.social =
        std::make_shared<social::SocialRecorder>(social::SocialSettings{.dataDirectory = dataDirectory});
    vendors.android = std::make_shared<android::XmlFileAndroidBridge>();
    return vendors;
}

}  // namespace Brisko
