/*
 * Joins the ad's fields into one bracketed line; revenue uses the stream's default six significant
 * digits, so 0.012345678 is written as 0.0123457.
 */
#include "sdk/ads/AdInfoText.h"

#include <sstream>

namespace Brisko {

std::string AdInfoText(const platform::mediation::AdInfo& adInfo) {
    std::ostringstream text;
    text << "[AdInfo adUnitIdentifier: " << adInfo.adUnitIdentifier << ", adFormat: " << adInfo.adFormat
         << ", networkName: " << adInfo.networkName << ", networkPlacement: " << adInfo.networkPlacement
         << ", placement: " << adInfo.placement << ", revenue: " << adInfo.revenue << "]";
    return text.str();
}

}  // namespace Brisko
