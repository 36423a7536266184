// Ad revenue to attribution: one record per notification, count events at the 5th and 10th paid
// interstitial and rewarded ads of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/attribution/standin/AttributionRecorder.h"
#include "platform/mediation/standin/MediationStandIn.h"
#include "sdk/core/SingularAdDataSender.h"
#include "sdk/core/VendorSdks.h"

namespace {

using Brisko::SingularAdDataSender;
using platform::mediation::AdFormat;

// One row: the notifications to fire and the exact event names they must produce, in order. An
// empty events list means that no event may be sent.
struct RevenueCase {
    const char* name;
    std::vector<std::pair<AdFormat, int>> notifications;  // format, how many, in this order
    std::vector<std::string> events;
};

class RevenueForwarding : public ::testing::TestWithParam<RevenueCase> {
protected:
    void SetUp() override {
        // The counters are static and outlive a test. Without the reset, a case that follows four
        // rewarded ads would reach RV_5 at its first one.
        SingularAdDataSender::IS_COUNT = 0;
        SingularAdDataSender::RV_COUNT = 0;
        Brisko::Vendors::Install({mediation_, attribution_, nullptr});
        for (auto* n : {&mediation_->interstitial.revenuePaid, &mediation_->rewarded.revenuePaid,
                        &mediation_->banner.revenuePaid})
            n->Add(&SingularAdDataSender::SendAdData);
    }
    void TearDown() override { Brisko::Vendors::Install({}); }

    std::shared_ptr<platform::mediation::MediationStandIn> mediation_ =
        std::make_shared<platform::mediation::MediationStandIn>(platform::mediation::MediationMode::Scripted);
    std::shared_ptr<platform::attribution::AttributionRecorder> attribution_ =
        std::make_shared<platform::attribution::AttributionRecorder>();
};

TEST_P(RevenueForwarding, RecordsEveryNotificationAndCountsPerFormat) {
    // Counts notifications across all formats. Each must leave one adRevenue record, even a
    // banner, which sends no event.
    int total = 0;
    for (const auto& [format, count] : GetParam().notifications)
        for (int i = 0; i < count; ++i, ++total)
            mediation_->FireRevenuePaid(format, mediation_->MakeAdInfo(format, "unit"));
    std::vector<std::string> events;
    for (const auto& r : attribution_->Log().Records("event"))
        events.push_back(r.name);
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(attribution_->Log().Records("adRevenue").size(), static_cast<std::size_t>(total));
}

// In the last row, 12 rewarded ads give RV_5 and RV_10, then 11 interstitials give IS_5 and IS_10.
// That makes four events but 23 revenue records, since ads after the tenth are still recorded.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RevenueForwarding,
    ::testing::Values(RevenueCase{"FourRewardedSendNoEvent", {{AdFormat::Rewarded, 4}}, {}},
                      RevenueCase{"FifthRewardedSendsRV5", {{AdFormat::Rewarded, 5}}, {"RV_5"}},
                      RevenueCase{"CountersAreIndependent",
                                  {{AdFormat::Interstitial, 5}, {AdFormat::Rewarded, 4}},
                                  {"IS_5"}},
                      RevenueCase{"BannerNeverSendsAnEvent", {{AdFormat::Banner, 12}}, {}},
                      RevenueCase{"AfterTheTenthOnlyRecords",
                                  {{AdFormat::Rewarded, 12}, {AdFormat::Interstitial, 11}},
                                  {"RV_5", "RV_10", "IS_5", "IS_10"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the parameterised fixture without a parameter, so the body runs once and must not call
// GetParam().
TEST_F(RevenueForwarding, RecordCarriesTheAdInformation) {
    platform::mediation::AdInfo ad;
    ad.adUnitIdentifier = "rv-unit";
    ad.adFormat = "REWARDED";
    ad.networkName = "SomeNetwork";
    ad.placement = "level_end";
    ad.revenue = 0.0125;
    mediation_->FireRevenuePaid(AdFormat::Rewarded, ad);
    auto records = attribution_->Log().Records("adRevenue");
    ASSERT_EQ(records.size(), 1u);
    // Compares the whole field list, so an extra field fails as well as a missing one. The
    // platform and the currency are not set on the ad above, so they come from the sender; the ad
    // format is set but is not passed on.
    EXPECT_EQ(records[0].fields, (platform::Fields{{"adPlatform", std::string("AppLovin")},
                                                   {"currency", std::string("USD")},
                                                   {"revenue", 0.0125},
                                                   {"adUnitId", std::string("rv-unit")},
                                                   {"networkName", std::string("SomeNetwork")},
                                                   {"placementName", std::string("level_end")}}));
}

}  // namespace
