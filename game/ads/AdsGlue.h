// What the app calls to bring the game's ad and analytics glue in: the component types the
// "GamePlay" scene names, and the vendor SDKs the glue talks to besides the publisher SDK.
#pragma once

#include <memory>

namespace platform::analytics {
class AnalyticsSdk;
}
namespace platform::social {
class SocialSdk;
}

namespace trailtown {

// ADS_Manager, Halcyra_ADS_Manager and FB_init_SDK.
void RegisterAdsGlueTypes();

struct AdsGlueVendors {
    std::shared_ptr<platform::analytics::AnalyticsSdk> analytics;
    // The same social SDK the publisher SDK starts.
    std::shared_ptr<platform::social::SocialSdk> social;
};

// Binds Analytics_Init and FB_init_SDK to these SDKs; an absent one leaves its steps out.
void InstallAdsGlue(AdsGlueVendors vendors);

}  // namespace trailtown
