/*
 * Tells whether APS keys are set, judging by the AOS_ fields: a slot id counts only together with
 * the app id, so alone it gives false.
 */
#include "sdk/ads/AdSettings.h"

namespace Brisko {

bool AdSettings::HasAPSKey() const {
    return !AOS_APS_AppID.empty();
}

bool AdSettings::HasAPSKey(AdType adType) const {
    if (!HasAPSKey()) return false;
    switch (adType) {
        case AdType::Banner:
            return !AOS_APS_BN_SlotID.empty();
        case AdType::Interstitial:
            return !AOS_APS_IS_SlotID.empty();
        case AdType::Rewarded:
            return !AOS_APS_RV_SlotID.empty();
        default:
            return false;
    }
}

}  // namespace Brisko
