// What the app calls once, before the first scene loads: registers the SDK's components, installs the
// vendor SDKs and the ads manager, and hooks the bootstrap and the event tracker in after the first
// scene load. MakeStandInVendors builds this project's stand-ins (simulated ad network stepped by
// `world`, event logs under `dataDirectory`, an Android bridge with nothing stored).
#pragma once

#include <filesystem>

#include "engine/core/World.h"
#include "platform/mediation/standin/AdNetworkSimulatorConfig.h"
#include "sdk/core/VendorSdks.h"

namespace Brisko {

void RegisterSdkComponents();
void RegisterSdk(VendorSdks vendors);

VendorSdks MakeStandInVendors(engine::World& world, const std::filesystem::path& dataDirectory,
                              platform::mediation::AdNetworkSimulatorConfig simulatorConfig = {});

}  // namespace Brisko
