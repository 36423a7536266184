/// \file
/// What the app calls once, before the first scene loads: registers the SDK's components, installs the
/// vendor SDKs the app chose and the ads manager, and hooks the bootstrap and the event tracker in after
/// the first scene load.
#pragma once

#include "sdk/core/VendorSdks.h"

namespace Brisko {

/// Registers the SDK's scene components by name (RegisterSdk does it too).
void RegisterSdkComponents();
/// Once, before the first scene loads: installs `vendors` and hooks the SDK's start in after the first
/// scene load.
void RegisterSdk(VendorSdks vendors);

}  // namespace Brisko
