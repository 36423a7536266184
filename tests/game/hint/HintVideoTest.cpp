// Paid hints against the real publisher SDK over the mediation stand-in, as a player meets them: the
// video is shown first, the hint comes only when it pays and only once, a video closed early or
// never shown gives nothing, and every hint granted goes out as "Hint" with its level.
#include <memory>
#include <vector>

#include "game/hint/GhostTrail.h"
#include "game/hint/HintButton.h"
#include "game/hint/SolverHints.h"
#include "platform/attribution/standin/AttributionRecorder.h"
#include "sdk/core/VendorSdks.h"
#include "tests/game/ads/AdsPlaythroughSupport.h"

namespace {

using namespace adstest;
using trailtown::GhostTrail;
using trailtown::HintButton;

class HintVideo : public AdsPlaythrough {
protected:
    void SetUp() override {
        AdsPlaythrough::SetUp();
        trailtown::InstallSolverHints();
    }
    void TearDown() override {
        AdsPlaythrough::TearDown();
        trailtown::HintLinks::makePlanner = nullptr;
    }
    void PressHint() {
        auto all = world->FindObjectsOfType<HintButton>();
        ASSERT_EQ(all.size(), 1u);
        TapPixel(CentreOf(all.front()->gameObject));
    }
    std::size_t GhostCount() const { return world->FindObjectsOfType<GhostTrail>().size(); }
    // The "Hint" events sent so far, by their level.
    std::vector<std::int64_t> HintEvents() const {
        std::vector<std::int64_t> levels;
        auto attribution = std::dynamic_pointer_cast<platform::attribution::AttributionRecorder>(
            Brisko::Vendors::Attribution());
        EXPECT_TRUE(attribution);
        if (!attribution) return levels;
        for (const auto& r : attribution->Log().Records("event"))
            if (r.name == "Hint") {
                const auto* level = r.Find("level");
                levels.push_back(level ? std::get<std::int64_t>(*level) : -1);
            }
        return levels;
    }
    const std::string& RewardedUnit() const { return Units().AOS_RV_AdUnitID; }
};

TEST_F(HintVideo, APaidHintComesOnceAndOnlyAfterTheVideoPays) {
    StartLevel(5);
    ASSERT_TRUE(IdleUntil([&] { return RewardedReady(); }, 600));
    PressHint();
    ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
    ASSERT_TRUE(standIn_->CloseFullscreenAd(false)) << "closed before the end";
    Idle(300);
    EXPECT_EQ(GhostCount(), 0u) << "a video not watched to the end gives nothing";
    EXPECT_TRUE(HintEvents().empty());

    ASSERT_TRUE(IdleUntil([&] { return RewardedReady(); }, 600));
    PressHint();
    ASSERT_EQ(OnScreen(), AdFormat::Rewarded);
    ASSERT_TRUE(IdleUntil([&] { return GhostCount() == 1; }, 900)) << "the watched video never paid";
    standIn_->FireReward(RewardedUnit(), {"coins", 1});  // a repeated notification
    CloseTheAd();
    Idle(300);
    EXPECT_EQ(GhostCount(), 1u) << "paid once";
    EXPECT_EQ(HintEvents(), std::vector<std::int64_t>{6});
}

TEST_F(HintVideo, WithNoVideoReadyAPaidHintShowsNothingAndGivesNothing) {
    StartLevel(5);
    ASSERT_FALSE(RewardedReady());
    PressHint();
    EXPECT_FALSE(OnScreen());
    ASSERT_TRUE(IdleUntil([&] { return RewardedReady(); }, 600));
    Idle(300);
    EXPECT_FALSE(OnScreen());
    EXPECT_EQ(GhostCount(), 0u);
    EXPECT_TRUE(HintEvents().empty());
}

TEST_F(HintVideo, TheFreeHintOfLevelOneShowsNoVideoAndIsReportedWithItsLevel) {
    StartLevel(0);
    ASSERT_TRUE(IdleUntil([&] { return RewardedReady(); }, 600));  // the SDK is up
    PressHint();
    EXPECT_FALSE(OnScreen());
    ASSERT_TRUE(IdleUntil([&] { return GhostCount() == 1; }, 600));
    EXPECT_EQ(HintEvents(), std::vector<std::int64_t>{1});
}

}  // namespace
