// Interstitial and rewarded ads: pacing on real time since start-up, retries of failed loads, the
// before/after-show events and the reward callback.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/sdk/support/AdsWorld.h"

namespace {

using Brisko::AdsManager;
using Brisko::AdType;
using platform::mediation::ErrorCode;
using platform::mediation::ErrorInfo;
using platform::mediation::Reward;
using sdk_test::AD_IS_UNIT;
using sdk_test::AD_RV_UNIT;
using sdk_test::AdFormat;

const std::string TOO_FREQUENT =
    "[HALCYRA][INFO] You are trying to show interstitial ad too frequently.\nPlease wait ";
const std::string TOO_FREQUENT_END = " seconds before showing another Interstitial";

class Fullscreen : public sdk_test::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        // The events are static members of AdsManager and each handler captures this fixture, so
        // the handlers are valid only as long as the fixture lives.
        AdsManager::OnBeforeInterstitial.Add([this] { ++beforeInterstitial_; });
        AdsManager::OnAfterInterstitial.Add([this] { ++afterInterstitial_; });
        AdsManager::OnBeforeRewarded.Add([this] { ++beforeRewarded_; });
        AdsManager::OnAfterRewarded.Add([this] { ++afterRewarded_; });
    }

    // The wait the last refusal asked for, or -1 when there was none.
    double RefusedWait() const {
        // Walks the log from the newest message back, so an earlier refusal in the same test is
        // not picked up. std::stod reads the number after the prefix and stops at the space before
        // "seconds": "Please wait 20 seconds" gives 20. A wrong ending fails the test but the
        // number is still returned.
        std::vector<std::string> messages = capture_.Messages();
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->rfind(TOO_FREQUENT, 0) == 0) {
                EXPECT_TRUE(it->ends_with(TOO_FREQUENT_END)) << *it;
                return std::stod(it->substr(TOO_FREQUENT.size()));
            }
        return -1;
    }

    int beforeInterstitial_ = 0, afterInterstitial_ = 0, beforeRewarded_ = 0, afterRewarded_ = 0;
};

TEST_F(Fullscreen, NoInterstitialDuringTheFirstIntervalAfterStartUp) {
    StartAndSettle();
    StepTo(10);
    Loaded(AdFormat::Interstitial);

    // The wait counts from start-up: with an interval of 30 and 10 seconds gone, 20 remain. The
    // log line and GetTimeUntilNextInterstitial must agree on it.
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_NEAR(RefusedWait(), 20, 1e-3);
    EXPECT_NEAR(AdsManager::GetTimeUntilNextInterstitial(), 20, 1e-3);
    EXPECT_EQ(CallCount("ShowInterstitial"), 0);
    EXPECT_EQ(beforeInterstitial_, 0);
    EXPECT_TRUE(AdsManager::IsInterstitialReady()) << "a refusal changes nothing";

    // Exactly at the interval the show is allowed, so the limit itself counts as waited out.
    StepTo(30);
    EXPECT_LE(AdsManager::GetTimeUntilNextInterstitial(), 0);
    EXPECT_TRUE(AdsManager::ShowInterstitial());
    EXPECT_EQ(CallCount("ShowInterstitial"), 1);
    EXPECT_EQ(beforeInterstitial_, 1);
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Show Interstitial"));
}

TEST_F(Fullscreen, AClosedInterstitialBlocksTheNextForTheInterval) {
    StartAndSettle();
    StepTo(40);
    Loaded(AdFormat::Interstitial);
    ASSERT_TRUE(AdsManager::ShowInterstitial());
    // Taken after the show and before the close, so the one extra load found below can only come
    // from the close.
    int loadsBefore = CallCount("LoadInterstitial");
    StepTo(45);
    mediation_->FireHidden(AdFormat::Interstitial, AD_IS_UNIT);
    EXPECT_EQ(afterInterstitial_, 1);
    EXPECT_EQ(CallCount("LoadInterstitial"), loadsBefore + 1) << "the next ad is loaded at once";
    Loaded(AdFormat::Interstitial);

    // The interval runs from the close at 45, not from the show at 40, so the next ad is due at
    // 75. At 74.75 a quarter second is left; counting from the show would have let it through at
    // 70.
    StepTo(74.75);
    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_NEAR(RefusedWait(), 0.25, 1e-3);
    StepTo(75);
    EXPECT_TRUE(AdsManager::ShowInterstitial());
    // The second ad is showing but not closed, so the wait has not started again; a restart at the
    // show would give about 30 here.
    EXPECT_LT(AdsManager::GetTimeUntilNextInterstitial(), 1e-3);
}

struct RewardedResetCase {
    const char* name;
    bool resetTimerOnRewarded;
    bool rewardOnly;      // only the reward notification, no close
    // A point on the Now() scale, not a duration. A reset at 45 gives 45 + 30 = 75; without one
    // only the start-up interval counts, which ended at 30.
    double blockedUntil;  // rewarded ad ended at 45
};

void PrintTo(const RewardedResetCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardedPacing : public Fullscreen, public ::testing::WithParamInterface<RewardedResetCase> {};

TEST_P(RewardedPacing, ARewardedAdPushesTheNextInterstitialWhenSet) {
    ads().resetTimerOnRewarded = GetParam().resetTimerOnRewarded;
    StartAndSettle();
    Loaded(AdFormat::Interstitial);
    Loaded(AdFormat::Rewarded);
    StepTo(45);
    // Shown at 45, when the start-up interval is long over, so a wait found afterwards comes from
    // the rewarded ad alone.
    ASSERT_TRUE(AdsManager::ShowRewarded([] {}));
    if (GetParam().rewardOnly)
        mediation_->FireReward(AD_RV_UNIT, Reward{"coins", 1});
    else
        mediation_->FireHidden(AdFormat::Rewarded, AD_RV_UNIT);

    // The time left may be negative: in the SwitchOff case it is 30 - 45 = -15, meaning the wait
    // ended 15 seconds ago.
    EXPECT_NEAR(AdsManager::GetTimeUntilNextInterstitial(), GetParam().blockedUntil - 45, 1e-3);
    // Only the resetting cases have a boundary still ahead. They are checked a quarter second
    // before it and then right on it; for SwitchOff the show must work straight away.
    if (GetParam().blockedUntil > 45) {
        StepTo(GetParam().blockedUntil - 0.25);
        EXPECT_FALSE(AdsManager::ShowInterstitial());
        StepTo(GetParam().blockedUntil);
    }
    EXPECT_TRUE(AdsManager::ShowInterstitial());
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardedPacing,
                         ::testing::Values(RewardedResetCase{"CloseResets", true, false, 75},
                                           RewardedResetCase{"RewardResets", true, true, 75},
                                           RewardedResetCase{"SwitchOff", false, false, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fullscreen, ShowingAnAdThatIsNotLoadedLoadsItAndRaisesNothing) {
    StartAndSettle();
    // Past the start-up interval, so the interstitial is refused for not being loaded and not by
    // the pacing.
    StepTo(40);
    int interstitialLoads = CallCount("LoadInterstitial");
    int rewardedLoads = CallCount("LoadRewardedAd");

    EXPECT_FALSE(AdsManager::ShowInterstitial());
    EXPECT_FALSE(AdsManager::ShowRewarded([] {}));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Interstitial ad is not loaded yet"));
    EXPECT_TRUE(capture_.Contains("[HALCYRA][INFO] Rewarded ad is not loaded yet"));
    EXPECT_EQ(CallCount("LoadInterstitial"), interstitialLoads + 1);
    EXPECT_EQ(CallCount("LoadRewardedAd"), rewardedLoads + 1);
    // The counters only go up, so a zero sum means that none of the four events was raised.
    EXPECT_EQ(beforeInterstitial_ + beforeRewarded_ + afterInterstitial_ + afterRewarded_, 0);
}

struct FormatCase {
    AdFormat format;
    std::string loadCall;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.loadCall;
}

// Runs the same checks on both formats. The tests pick the unit, the show call and the after-show
// counter from the format in the parameter.
class FullscreenFormat : public Fullscreen, public ::testing::WithParamInterface<FormatCase> {
protected:
    const std::string& Unit() const {
        return GetParam().format == AdFormat::Interstitial ? AD_IS_UNIT : AD_RV_UNIT;
    }
    // Seconds of real time until the next load request, at most `bound`; -1 when none came.
    double WaitForNextLoad(double bound = 200) {
        int before = CallCount(GetParam().loadCall);
        double start = Now();
        while (Now() - start < bound) {
            // Time moves in quarter seconds, which doubles hold exactly, so results such as 25 can
            // be compared with EXPECT_EQ. The bound ends the loop if no request comes; its default
            // of 200 is well above the longest pause expected, 75.
            Step(0.25f);
            if (CallCount(GetParam().loadCall) > before) return Now() - start;
        }
        return -1;
    }
};

TEST_P(FullscreenFormat, FailedLoadsAreRetriedAfterGrowingPausesOfRealTime) {
    StartAndSettle();
    world_.time.pendingTimeScale = 0;  // the game clock is frozen (fail panel); real time still runs
    ErrorInfo noFill{static_cast<std::int32_t>(ErrorCode::NoFill), "No fill"};
    std::vector<double> waits;
    // Each failure is reported right after the load request that the previous one led to, so each
    // wait measures one pause alone. The pauses grow by 25 seconds and stay at 75 from the third
    // failure on.
    for (int i = 0; i < 4; ++i) {
        mediation_->FireLoadFailed(GetParam().format, Unit(), noFill);
        waits.push_back(WaitForNextLoad());
    }
    EXPECT_EQ(waits, (std::vector<double>{25, 50, 75, 75}));

    mediation_->FireLoaded(GetParam().format, Unit());
    // Shown and closed, so the unit is not ready and the next load is really asked for.
    if (GetParam().format == AdFormat::Interstitial) {
        // Only the interstitial is paced, so it needs its interval behind it before it can be
        // shown; the rewarded ad can be shown as soon as it is loaded.
        StepTo(Now() + 30);
        ASSERT_TRUE(AdsManager::ShowInterstitial());
        mediation_->FireHidden(AdFormat::Interstitial, Unit());
    } else {
        ASSERT_TRUE(AdsManager::ShowRewarded([] {}));
        mediation_->FireHidden(AdFormat::Rewarded, Unit());
    }
    mediation_->FireLoadFailed(GetParam().format, Unit(), noFill);
    // Without the success in between, this fifth failure would have waited 75 seconds again.
    EXPECT_EQ(WaitForNextLoad(), 25) << "a success starts the pauses over";
}

TEST_P(FullscreenFormat, AfterShowFiresOnceAlsoWhenTheDisplayFails) {
    StartAndSettle();
    StepTo(40);
    mediation_->FireLoaded(GetParam().format, Unit());
    bool interstitial = GetParam().format == AdFormat::Interstitial;
    ASSERT_TRUE(interstitial ? AdsManager::ShowInterstitial() : AdsManager::ShowRewarded([] {}));
    int loads = CallCount(GetParam().loadCall);
    mediation_->FireDisplayFailed(GetParam().format, Unit(),
                                  {static_cast<std::int32_t>(ErrorCode::FullscreenAdNotReady), "not ready"});
    // A failed display must still raise the after-show event, once and for its own format only, so
    // a game that paused in the before-show handler is told to go on. The unit is then loaded
    // again as after a close.
    EXPECT_EQ(interstitial ? afterInterstitial_ : afterRewarded_, 1);
    EXPECT_EQ(interstitial ? afterRewarded_ : afterInterstitial_, 0);
    EXPECT_EQ(CallCount(GetParam().loadCall), loads + 1);
    if (interstitial) {
        // The show was tried at 40, past the start-up interval that ended at 30. A timer started
        // by the failure would leave about 30 seconds here.
        EXPECT_LE(AdsManager::GetTimeUntilNextInterstitial(), 0) << "a failed show resets no timer";
    }
}

TEST_P(FullscreenFormat, APendingRetryOfADisabledAdLoadsOnlyTheRewardedUnit) {
    StartAndSettle();
    mediation_->FireLoadFailed(GetParam().format, Unit(), {});
    // The retry is already waiting when the types are disabled. Disabling AdType::All drops the
    // interstitial's retry, but the rewarded unit still loads.
    AdsManager::DisableAdType(AdType::All);
    int loads = CallCount(GetParam().loadCall);
    // The first retry comes after 25 seconds, so 30 are enough to see it or to see that it was
    // dropped.
    StepTo(Now() + 30);
    EXPECT_EQ(CallCount(GetParam().loadCall), loads + (GetParam().format == AdFormat::Rewarded ? 1 : 0));
}

// The load call doubles as the test name suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Formats, FullscreenFormat,
                         ::testing::Values(FormatCase{AdFormat::Interstitial, "LoadInterstitial"},
                                           FormatCase{AdFormat::Rewarded, "LoadRewardedAd"}),
                         [](const auto& info) { return info.param.loadCall; });

struct RewardCase {
    const char* name;
    // Fired in this order after the show. Any text other than "reward" is taken as a close.
    std::vector<std::string> notifications;  // "reward", "hidden"
    int rewards;
};

void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardCallback : public Fullscreen, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardCallback, RunsAtMostOncePerShow) {
    StartAndSettle();
    Loaded(AdFormat::Rewarded);
    int rewards = 0;
    ASSERT_TRUE(AdsManager::ShowRewarded([&] { ++rewards; }));
    // The reward may come before or after the close and must be paid either way, while a second
    // reward for the same show must pay nothing.
    for (const std::string& n : GetParam().notifications)
        if (n == "reward")
            mediation_->FireReward(AD_RV_UNIT, Reward{"coins", 1});
        else
            mediation_->FireHidden(AdFormat::Rewarded, AD_RV_UNIT);
    EXPECT_EQ(rewards, GetParam().rewards);
    // One close is fired in each case, so the after-show event is expected once, whether or not a
    // reward was paid.
    EXPECT_EQ(afterRewarded_, 1);

    // The next show pays its own callback, never the earlier one.
    Loaded(AdFormat::Rewarded);
    int nextRewards = 0;
    ASSERT_TRUE(AdsManager::ShowRewarded([&] { ++nextRewards; }));
    // In CloseWithoutReward the first callback was never run. This reward must not run it late:
    // the new show has replaced it, so `rewards` stays at 0 and only `nextRewards` goes up.
    mediation_->FireReward(AD_RV_UNIT, Reward{"coins", 1});
    EXPECT_EQ(rewards, GetParam().rewards);
    EXPECT_EQ(nextRewards, 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, RewardCallback,
                         ::testing::Values(RewardCase{"RewardThenClose", {"reward", "hidden"}, 1},
                                           RewardCase{"CloseThenReward", {"hidden", "reward"}, 1},
                                           RewardCase{"RewardTwice", {"reward", "reward", "hidden"}, 1},
                                           RewardCase{"CloseWithoutReward", {"hidden"}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fullscreen, ACallbackThatAsksForTheNextRewardedAdKeepsItsNewCallback) {
    StartAndSettle();
    Loaded(AdFormat::Rewarded);
    int first = 0, second = 0;
    // The inner call is made while the outer callback is still running. If the stored callback
    // were cleared only after it returned, the new one would be wiped along with it and `second`
    // would stay 0.
    ASSERT_TRUE(AdsManager::ShowRewarded([&] {
        ++first;
        AdsManager::ShowRewarded([&] { ++second; });  // not loaded: held for the next reward
    }));
    mediation_->FireReward(AD_RV_UNIT, Reward{"coins", 1});
    mediation_->FireHidden(AdFormat::Rewarded, AD_RV_UNIT);
    Loaded(AdFormat::Rewarded);
    // Shows through the rewarded object itself, because AdsManager::ShowRewarded would need a
    // callback and so replace the one being held.
    ASSERT_TRUE(Brisko::AdsManagerImpl::_rewarded->Show());
    mediation_->FireReward(AD_RV_UNIT, Reward{"coins", 1});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(Fullscreen, DisablingTheInterstitialFromItsAfterShowHandlerIsSafe) {
    StartAndSettle();
    StepTo(40);
    Loaded(AdFormat::Interstitial);
    // Added after the counter from SetUp. It drops the interstitial object while the close that
    // raised the event is still being handled.
    AdsManager::OnAfterInterstitial.Add([] { AdsManager::DisableAdType(AdType::Interstitial); });
    ASSERT_TRUE(AdsManager::ShowInterstitial());
    int loads = CallCount("LoadInterstitial");
    // The close still has the pacing handler of the dropped object queued behind the first one.
    mediation_->FireHidden(AdFormat::Interstitial, AD_IS_UNIT);
    // An ordinary close asks for the next ad at once, so an unchanged count shows that the
    // disabling took effect within the same close.
    EXPECT_EQ(CallCount("LoadInterstitial"), loads) << "a disabled type loads nothing";
    // No hidden handler may stay behind, or a later close would call into an object that is gone.
    EXPECT_EQ(mediation_->interstitial.hidden.Count(), 0);
    // Exactly 0, where a close that still started the pacing would leave about 30 seconds.
    EXPECT_EQ(AdsManager::GetTimeUntilNextInterstitial(), 0) << "no interstitial any more";
}

}  // namespace
