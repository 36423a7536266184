/*
 * Copies a mediation notification into a revenue record, sends it, and then counts the ad by
 * format in static counters.
 */
#include "sdk/core/SingularAdDataSender.h"

#include "sdk/core/VendorSdks.h"

namespace Brisko {
namespace {

// The count before this notification; the 5th and 10th are reported.
void CountAndReport(std::int32_t& count, std::string_view prefix,
                    platform::attribution::AttributionSdk& sdk) {
    // A count of 4 becomes 5 and sends "RV_5" for the prefix "RV_"; from the 11th ad on only the
    // count rises.
    std::int32_t n = count;
    count = n + 1;
    if (n == 4 || n == 9) sdk.Event(std::string(prefix) + std::to_string(n + 1));
}

}  // namespace

void SingularAdDataSender::SendAdData(const std::string&, const platform::mediation::AdInfo& adInfo) {
    auto attribution = Vendors::Attribution();
    // Without an attribution SDK the ad is neither reported nor counted.
    if (!attribution) return;
    platform::attribution::AdRevenueRecord record;
    record.adPlatform = AD_PLATFORM;
    record.currency = CURRENCY;
    record.revenue = adInfo.revenue;
    record.adUnitId = adInfo.adUnitIdentifier;
    record.networkName = adInfo.networkName;
    record.placementName = adInfo.placement;
    attribution->AdRevenue(record);

    // The match is exact; other formats send revenue but touch no counter.
    if (adInfo.adFormat == "REWARDED")
        CountAndReport(RV_COUNT, "RV_", *attribution);
    else if (adInfo.adFormat == "INTER")
        CountAndReport(IS_COUNT, "IS_", *attribution);
}

}  // namespace Brisko
