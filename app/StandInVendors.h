// The vendor SDKs this program runs with: this project's stand-ins (a simulated ad network stepped by
// `world`, event logs under `dataDirectory`, an Android bridge whose default shared preferences are a
// file there, written by the consent stand-in). The SDK sees only
// their interfaces; a phone's or a browser's build chooses its own here.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/mediation/standin/AdNetworkSimulatorConfig.h"
#include "sdk/core/VendorSdks.h"

namespace engine {
class World;
}

namespace platform::mediation {
class MediationStandIn;
}
namespace platform::android {
class XmlFileAndroidBridge;
}

namespace trailtown {

struct StandInVendors {
    Brisko::VendorSdks vendors;
    // The SDK in vendors.mediation as the stand-in it is: the ad overlay draws what it shows.
    std::shared_ptr<platform::mediation::MediationStandIn> mediation;
    // The bridge in vendors.android as the stand-in it is: the consent prompt writes through it.
    std::shared_ptr<platform::android::XmlFileAndroidBridge> android;
};

StandInVendors MakeStandInVendors(engine::World& world, const std::filesystem::path& dataDirectory,
                                  platform::mediation::AdNetworkSimulatorConfig simulatorConfig = {});

}  // namespace trailtown
