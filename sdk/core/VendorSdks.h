/// \file
/// The vendor SDKs the publisher SDK talks to, installed once by RegisterSdk. Any of them may be
/// absent; the steps that need it are then skipped. Any thread.
#pragma once

#include <memory>

#include "platform/android/AndroidBridge.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/mediation/MediationSdk.h"
#include "platform/social/SocialSdk.h"

namespace Brisko {

/// The vendor SDKs a game hands to RegisterSdk: its own, or the stand-ins.
struct VendorSdks {
    std::shared_ptr<platform::mediation::MediationSdk> mediation;
    std::shared_ptr<platform::attribution::AttributionSdk> attribution;
    std::shared_ptr<platform::social::SocialSdk> social;
    /// Absent: a device with nothing stored in its preferences and an unknown manufacturer.
    std::shared_ptr<platform::android::AndroidBridge> android{};
};

class Vendors {
public:
    static void Install(VendorSdks sdks);
    static std::shared_ptr<platform::mediation::MediationSdk> Mediation();
    static std::shared_ptr<platform::attribution::AttributionSdk> Attribution();
    static std::shared_ptr<platform::social::SocialSdk> Social();
    static std::shared_ptr<platform::android::AndroidBridge> Android();
};

}  // namespace Brisko
