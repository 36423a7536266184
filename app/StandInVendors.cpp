/*
 * Builds the vendor SDKs for one world and returns them with typed handles to two of them. The ad
 * mediation and the Android bridge are each held twice, once in the vendor set and once as the
 * concrete class, and both pointers share one object, so what is done through one shows through
 * the other. The simulated ads advance with the world's frames; the other three are given
 * locations under the data directory.
 */
#include "app/StandInVendors.h"

#include <utility>

#include "app/StandInConsent.h"
#include "platform/android/xmlfile/XmlFileAndroidBridge.h"
#include "platform/attribution/standin/AttributionRecorder.h"
#include "platform/mediation/standin/MediationPump.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "platform/social/standin/SocialRecorder.h"

namespace trailtown {

StandInVendors MakeStandInVendors(engine::World& world, const std::filesystem::path& dataDirectory,
                                  platform::mediation::AdNetworkSimulatorConfig simulatorConfig) {
    using namespace platform;
    StandInVendors standIns;
    standIns.mediation = std::make_shared<mediation::MediationStandIn>(mediation::MediationMode::Simulated,
                                                                       std::move(simulatorConfig));
    // The world drives the simulation from here on, so ads make progress only while its frames
    // run.
    mediation::PumpEveryFrame(world, standIns.mediation);
    Brisko::VendorSdks& vendors = standIns.vendors;
    vendors.mediation = standIns.mediation;
    vendors.attribution =
        std::make_shared<attribution::AttributionRecorder>(attribution::AttributionSettings{dataDirectory});
    vendors.social =
        std::make_shared<social::SocialRecorder>(social::SocialSettings{.dataDirectory = dataDirectory});
    standIns.android = std::make_shared<android::XmlFileAndroidBridge>(
        android::AndroidBridgeSettings{.sharedPreferencesFile = DefaultSharedPreferencesFile(dataDirectory)});
    vendors.android = standIns.android;
    return standIns;
}

}  // namespace trailtown
