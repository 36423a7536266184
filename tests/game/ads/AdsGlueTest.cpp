// The ad glue against the real ads manager: the interstitial rule on the stored level index, the
// relay of a rewarded video's reward to the handler that asked for it, and one glue for the run.
#include <climits>
#include <string>

#include "AdsGlueSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/events/EventTracker.h"

namespace {

using adstest::AdsGlueWorld;
using sdk_test::AdFormat;
using trailtown::AdGlue;
using trailtown::ADS_Manager;
using trailtown::Halcyra_ADS_Manager;

struct RuleCase {
    const char* name;
    long long storedIndex;  // LLONG_MIN: nothing stored
    bool due;
};

class InterstitialRule : public AdsGlueWorld, public ::testing::WithParamInterface<RuleCase> {};

// Two outcomes are checked apart: the log line with the level number appears for every row, while
// "Show INS" and the mediation call appear only when an interstitial is due. The ad is loaded
// beforehand, so a missing call can be put down to the rule.
TEST_P(InterstitialRule, AsksTheAdsManagerOnlyAfterTheLevelsOfTheRule) {
    StepTo(31);  // past the ads manager's own pacing
    Loaded(AdFormat::Interstitial);
    const RuleCase& c = GetParam();
    if (c.storedIndex != LLONG_MIN)
        engine::PlayerPrefs::SetInt("LevelIndex", static_cast<int>(c.storedIndex));
    // With nothing stored the index counts as 0 and the log names level 1. The sum is done in long
    // long, so INT_MAX gives 2147483648 here instead of overflowing.
    long long n = c.storedIndex == LLONG_MIN ? 0 : c.storedIndex;

    Glue().ShowInterstitial();

    EXPECT_TRUE(capture_.Contains("Level Number Form Ads Manager  " + std::to_string(n + 1)));
    EXPECT_EQ(capture_.Contains("Show INS"), c.due);
    EXPECT_EQ(CallCount("ShowInterstitial"), c.due ? 1 : 0);
}

// In these rows an interstitial is due from index 10 on when the index leaves 1 after division by
// 3. So 22 = 7 * 3 + 1 is due, 21 and 23 are not, and 1 has the right remainder but comes too
// early.
INSTANTIATE_TEST_SUITE_P(
    Indices, InterstitialRule,
    ::testing::Values(RuleCase{"nothing_stored", LLONG_MIN, false}, RuleCase{"index_9", 9, false},
                      RuleCase{"index_10", 10, true}, RuleCase{"index_11", 11, false},
                      RuleCase{"index_12", 12, false}, RuleCase{"index_13", 13, true},
                      RuleCase{"index_16", 16, true}, RuleCase{"index_17", 17, false},
                      RuleCase{"wrap_index_21", 21, false}, RuleCase{"index_22", 22, true},
                      RuleCase{"index_23", 23, false}, RuleCase{"index_25", 25, true},
                      RuleCase{"index_28", 28, true}, RuleCase{"index_1", 1, false},
                      RuleCase{"negative_minus_11", -11, false},
                      // n + 1 must not overflow: the log reads 2147483648 and the rule still holds.
                      RuleCase{"largest_index", INT_MAX, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Index 10 is due, so "Show INS" is logged, but no interstitial was loaded and the mediation must
// not be asked to show one. The log line therefore proves the request, not the showing.
TEST_F(AdsGlueWorld, ADueInterstitialThatIsNotLoadedIsAskedForButNotShown) {
    StepTo(31);
    engine::PlayerPrefs::SetInt("LevelIndex", 10);
    Glue().ShowInterstitial();
    EXPECT_TRUE(capture_.Contains("Show INS"));
    EXPECT_EQ(CallCount("ShowInterstitial"), 0);
}

// ---- reward relay ----

TEST_F(AdsGlueWorld, ARewardPaysTheAskingHandlerOnce) {
    Loaded(AdFormat::Rewarded);
    int paid = 0;
    Ask([&] { ++paid; });
    EXPECT_EQ(CallCount("ShowRewardedAd"), 1);
    EXPECT_TRUE(capture_.Contains("Show Reward"));
    EXPECT_EQ(paid, 0) << "nothing before the reward";

    // The second reward arrives before the close, while the handler is still in the slot, so a
    // filled slot alone must not be enough to pay again.
    Reward();
    Reward();  // a repeated notification
    Closed(AdFormat::Rewarded);
    EXPECT_EQ(paid, 1);
    ASSERT_TRUE(AdGlue::onVideoSuccessReward) << "the slot keeps its handler";
}

// The handler is stored even though no video could show. The tests that follow depend on this: a
// stale handler can sit in the slot, and it must not be paid by somebody else's video.
TEST_F(AdsGlueWorld, WithNoVideoReadyNothingShowsAndTheHandlerStaysIdle) {
    int paid = 0;
    Ask([&] { ++paid; });
    EXPECT_EQ(CallCount("ShowRewardedAd"), 0);
    EXPECT_TRUE(capture_.Contains("Show Reward"));
    EXPECT_TRUE(AdGlue::onVideoSuccessReward);
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsGlueWorld, AHandlerStoredWhileNoVideoCouldShowIsNotPaidByALaterVideo) {
    int collect = 0;
    Ask([&] { ++collect; });  // no video ready
    Loaded(AdFormat::Rewarded);
    // A video the glue did not ask for, reporting through the same callback.
    ASSERT_TRUE(Brisko::AdsManager::ShowRewarded(&Halcyra_ADS_Manager::Reward_complete_CALL_Back));
    // The callback now runs with a handler in the slot, but that handler's own ask never got a
    // video shown, so the reward is not for it.
    Reward();
    EXPECT_EQ(collect, 0);
}

// The first video closes without a reward, and the second ask then puts the skip handler in the
// slot without a video of its own, which is why the show count stays at 1. When the late reward
// arrives, collect has been replaced and skip has no video to its name, so neither counter may
// move.
TEST_F(AdsGlueWorld, ALateRewardOfAnEarlierVideoPaysNeitherThatHandlerNorTheNextAsk) {
    Loaded(AdFormat::Rewarded);
    int collect = 0, skip = 0;
    Ask([&] { ++collect; });
    Closed(AdFormat::Rewarded);  // closed before the reward
    Ask([&] { ++skip; });        // the reload after the close has not come in yet
    EXPECT_EQ(CallCount("ShowRewardedAd"), 1);

    Reward();  // the first video's reward, arriving late
    EXPECT_EQ(collect, 0);
    EXPECT_EQ(skip, 0) << "the skip was never watched for";
}

// The first ask leaves its handler behind because nothing was loaded. The second must overwrite it
// before showing its video, or the reward would go to collect instead of refill.
TEST_F(AdsGlueWorld, TheNextAskReplacesAStaleHandlerBeforeItsVideoShows) {
    int collect = 0, refill = 0;
    Ask([&] { ++collect; });  // collect with no video ready
    Loaded(AdFormat::Rewarded);
    Ask([&] { ++refill; });  // the refill popup's ad
    Reward();
    Closed(AdFormat::Rewarded);
    EXPECT_EQ(collect, 0);
    EXPECT_EQ(refill, 1);
}

// With no handler in the slot, the video must still show, and the reward and the close have to
// pass without trying to call one.
TEST_F(AdsGlueWorld, AnEmptySlotShowsTheVideoAndPaysNothing) {
    Loaded(AdFormat::Rewarded);
    Ask(nullptr);
    // The bridge always hands the ads manager its own callback, never none.
    EXPECT_FALSE(capture_.Contains("[HALCYRA][WARN] Rewarding callback is not set properly!"));
    EXPECT_EQ(CallCount("ShowRewardedAd"), 1);
    Reward();
    Closed(AdFormat::Rewarded);
}

TEST_F(AdsGlueWorld, WithoutTheBridgeNothingShowsAndTheLogLinesStillAppear) {
    engine::World::Current()->Destroy(Halcyra_ADS_Manager::instance->gameObject);
    // The step lets the destruction go through, after which the static instance reads as empty.
    Step(0.25f);
    ASSERT_FALSE(Halcyra_ADS_Manager::instance);
    StepTo(31);
    // Both ad types are loaded, so the missing show calls below come from the missing bridge and
    // not from missing ads.
    Loaded(AdFormat::Interstitial);
    Loaded(AdFormat::Rewarded);
    int paid = 0;
    Ask([&] { ++paid; });
    engine::PlayerPrefs::SetInt("LevelIndex", 10);
    Glue().ShowInterstitial();
    EXPECT_TRUE(capture_.Contains("Show Reward"));
    EXPECT_TRUE(capture_.Contains("Show INS"));
    EXPECT_EQ(CallCount("ShowRewardedAd"), 0);
    EXPECT_EQ(CallCount("ShowInterstitial"), 0);
    // The callback is static and can be called with no bridge in the scene. The handler stays
    // unpaid, as its ask never led to a video.
    Halcyra_ADS_Manager::Reward_complete_CALL_Back();
    EXPECT_EQ(paid, 0);
}

// ---- one glue for the run ----

TEST_F(AdsGlueWorld, ALaterCopyRemovesItselfAndTheFirstKeepsServing) {
    ADS_Manager* first = ADS_Manager::instance.Get();
    Halcyra_ADS_Manager* bridge = Halcyra_ADS_Manager::instance.Get();
    AddGlue();  // the copies a reload of the scene brings
    // Checked before any step as well as after: a new copy must not take over the link even for
    // the moment it exists.
    EXPECT_EQ(AdGlue::current, first);
    // Gives the copies time to remove themselves; the counts and pointers below then show that the
    // survivors are the first objects and not their replacements.
    Step(0.25f, 4);
    EXPECT_EQ(engine::World::Current()->FindObjectsOfType<ADS_Manager>().size(), 1u);
    EXPECT_EQ(engine::World::Current()->FindObjectsOfType<Halcyra_ADS_Manager>().size(), 1u);
    EXPECT_EQ(ADS_Manager::instance.Get(), first);
    EXPECT_EQ(Halcyra_ADS_Manager::instance.Get(), bridge);
    EXPECT_EQ(AdGlue::current, first);
    EXPECT_FALSE(capture_.Contains("[HALCYRA][WARN] AdsManager is already initializing or initialized!"))
        << "the removed bridge never started";

    Loaded(AdFormat::Rewarded);
    int paid = 0;
    Ask([&] { ++paid; });
    Reward();
    EXPECT_EQ(paid, 1);
}

// Once the step has carried out the destruction, the link must be null, so that a caller testing
// it finds no glue rather than one that was removed.
TEST_F(AdsGlueWorld, TheGlueLinkGoesWithTheGlue) {
    engine::World::Current()->Destroy(ADS_Manager::instance->gameObject);
    Step(0.25f);
    EXPECT_EQ(AdGlue::current, nullptr);
}

// ---- banner and stage operations ----

TEST_F(AdsGlueWorld, TheBridgeShowsAndHidesTheBannerThroughTheAdsManager) {
    Halcyra_ADS_Manager& bridge = *Halcyra_ADS_Manager::instance;
    // Hiding comes first so that the show afterwards has a visible effect; the count of 1 at the
    // end shows that showing did not hide the banner again.
    bridge.E_Hide_Banner_ADS();
    EXPECT_FALSE(Brisko::AdsManager::IsBannerDisplayed());
    bridge.E_Show_Banner_ADS();
    EXPECT_TRUE(Brisko::AdsManager::IsBannerDisplayed());
    EXPECT_EQ(CallCount("HideBanner"), 1);
}

TEST_F(AdsGlueWorld, TheGluesBannerOperationsOnlyLogTheBannerShowAfterAFifthOfASecond) {
    // Taken as a baseline, because the set-up may already have made the ads manager show a banner.
    int shows = CallCount("ShowBanner");
    Glue().Show_Banner_ADS();
    Step(0.1f);
    EXPECT_FALSE(capture_.Contains("Show Banner"));
    // The two steps add up to 0.25 s and so pass the 0.2 s delay that the first step, at 0.1 s,
    // had not reached. The hide below logs at once, with no step in between.
    Step(0.15f);
    EXPECT_TRUE(capture_.Contains("Show Banner"));
    Glue().HideBanner_ADS();
    EXPECT_TRUE(capture_.Contains("Hide Banner"));
    EXPECT_EQ(CallCount("ShowBanner"), shows);
    EXPECT_EQ(CallCount("HideBanner"), 0);
}

TEST_F(AdsGlueWorld, AStageClearGoesToTheEventTracker) {
    // The set-up has already brought the ads manager up through the bridge, so the status is put
    // back by hand to send the event as if the SDK had not started.
    Brisko::Halcyra::initializationStatus = Brisko::InitializationStatus::NotInitialized;
    Brisko::EventTracker::Initialize();
    Halcyra_ADS_Manager::instance->OnStageClear(10);
    EXPECT_TRUE(capture_.Contains("CALL track LVL : 10"));
    auto events = attribution_->recorder.Log().Records("event");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Stage10") << "the milestone goes out before the SDK has started";
}

}  // namespace
