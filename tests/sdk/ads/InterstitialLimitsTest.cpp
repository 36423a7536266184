// The publisher's interstitial limits on top of the pacing: per session, per calendar day (kept in the
// store across restarts, a new day only when the date moves forward), a cooldown after a rewarded ad,
// a level to complete first; and, with none of them set, the decisions of the pacing alone.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/InterstitialRule.h"
#include "sdk/ads/InterstitialLimits.h"
#include "sdk/core/NetworkHelper.h"
#include "sdk/events/EventTracker.h"
#include "tests/sdk/support/AdsWorld.h"
#include "tests/sdk/support/TempDir.h"

namespace {

using Brisko::AdsManager;
using Brisko::InterstitialLimits;
using engine::PlayerPrefs;
using engine::WallClock;
using sdk_test::AD_IS_UNIT;
using sdk_test::AD_RV_UNIT;
using sdk_test::AdFormat;

constexpr std::int64_t DAY = WallClock::TICKS_PER_SECOND * 86'400;
// 2026-01-01 00:00 local, the manual clock's default.
const std::int64_t NEW_YEAR = WallClock::FromUnixSeconds(1'767'225'600);

// Gives each test its own store file and a wall clock that moves only when set. PlayerPrefs and
// WallClock are static, so whatever is replaced here has to be put back in TearDown. The wall
// clock decides the calendar day, while the pacing and the cooldown follow the stepped time behind
// Now().
class Limits : public sdk_test::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        // Read before SetPath replaces it, since TearDown needs the old path to restore.
        previousPrefs_ = PlayerPrefs::Path();
        PlayerPrefs::SetPath(PrefsFile());
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        WallClock::Install(clock_);
        // Pacing out of the way unless a test wants it; the limits are what is under test.
        ads().interstitialInterval = 0;
    }
    void TearDown() override {
        WallClock::Install(nullptr);
        // The wipe has to come before the path is restored; the other way round, DeleteAll and
        // Save would empty the store that was in use before the test.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        PlayerPrefs::SetPath(previousPrefs_);
        AdsWorld::TearDown();
    }

    std::string PrefsFile() const { return (dir_.Path() / "prefs.sqlite").string(); }

    // Shows a loaded interstitial and closes it; false (and nothing to close) when it was refused.
    bool ShowAndClose() {
        // Loads an ad on every call, so a refusal comes from the pacing or a limit and not from a
        // missing ad. The close lands a quarter second after the show, which matters to tests that
        // count from it.
        Loaded(AdFormat::Interstitial);
        if (!AdsManager::ShowInterstitial()) return false;
        Step(0.25f);
        mediation_->FireHidden(AdFormat::Interstitial, AD_IS_UNIT);
        return true;
    }
    // Collects only the refusals of the limits. The pacing's refusal has another text, so tests
    // can tell which of the two said no.
    std::vector<std::string> HeldBackLines() const {
        std::vector<std::string> out;
        for (const std::string& line : HalcyraLines())
            if (line.rfind("[HALCYRA][INFO] Interstitial ad held back: ", 0) == 0) out.push_back(line);
        return out;
    }
    std::string LastHeldBack() const {
        std::vector<std::string> lines = HeldBackLines();
        return lines.empty() ? "" : lines.back();
    }
    // A new launch on the same store file: the file is read again, the session starts over.
    void Restart() {
        // Going to a second file and back makes the store reopen the first one, so values seen
        // after the restart come from disk and not from memory.
        PlayerPrefs::SetPath((other_.Path() / "prefs.sqlite").string());
        PlayerPrefs::SetPath(PrefsFile());
        // Drops the manager's state, the session count with it. The settings fetch is then set to
        // one that calls `done` at once, so start-up does not wait for a network answer. The
        // values set through ads() stay in force for the new session.
        Brisko::AdsManagerImpl::Reset();
        Brisko::AdsManagerImpl::SetAppSettingsFetch(
            [](Brisko::Platform, std::string, std::function<void()> done) { done(); });
        StartAndSettle();
    }

    sdk_test::TempDir dir_, other_;
    std::string previousPrefs_;
    std::shared_ptr<engine::ManualWallClock> clock_ = std::make_shared<engine::ManualWallClock>(NEW_YEAR);
};

TEST_F(Limits, PerSessionCapRefusesOnceReachedWithOneLineAndStartsOverNextLaunch) {
    ads().interstitialMaxPerSession = 2;
    StartAndSettle();
    EXPECT_TRUE(ShowAndClose());
    EXPECT_TRUE(ShowAndClose());
    int shows = CallCount("ShowInterstitial");

    EXPECT_FALSE(ShowAndClose());
    EXPECT_EQ(CallCount("ShowInterstitial"), shows) << "a refusal shows nothing";
    // Comparing the whole list proves both points: the two allowed shows logged nothing and the
    // refusal logged a single line.
    EXPECT_EQ(HeldBackLines(),
              std::vector<std::string>{"[HALCYRA][INFO] Interstitial ad held back: 2 shown this session, "
                                       "at most 2 (interstitialMaxPerSession)"});
    EXPECT_TRUE(AdsManager::IsInterstitialReady()) << "the loaded ad stays for later";

    Restart();
    EXPECT_TRUE(ShowAndClose()) << "the session count lives in memory only";
}

TEST_F(Limits, ADisplayFailureIsNotCounted) {
    ads().interstitialMaxPerSession = 1;
    ads().interstitialMaxPerDay = 1;
    StartAndSettle();
    Loaded(AdFormat::Interstitial);
    ASSERT_TRUE(AdsManager::ShowInterstitial());
    // Both caps are 1, so if the failed show had counted toward either of them the next one would
    // be refused. It passes, and only the one after it is held back.
    mediation_->FireDisplayFailed(AdFormat::Interstitial, AD_IS_UNIT, {});
    EXPECT_TRUE(ShowAndClose());
    EXPECT_FALSE(ShowAndClose());
}

TEST_F(Limits, PerDayCapSurvivesARestartAndEndsWithTheDay) {
    ads().interstitialMaxPerDay = 2;
    StartAndSettle();
    // Noon, so the day can be moved to its last second and then past midnight further down.
    clock_->Set(NEW_YEAR + DAY / 2);
    EXPECT_TRUE(ShowAndClose());
    EXPECT_TRUE(ShowAndClose());

    // What a new store opened on the same file reads.
    engine::PrefsStore reopened(PrefsFile());
    EXPECT_EQ(reopened.GetInt(InterstitialLimits::DAY_COUNT_KEY, -1), 2);
    // The stored day is the number of whole days in the clock's ticks. Integer division drops the
    // half day, so noon and midnight give the same number. The default of -1 would show a key that
    // was never written.
    EXPECT_EQ(reopened.GetInt(InterstitialLimits::DAY_KEY, -1), NEW_YEAR / DAY);

    Restart();
    EXPECT_FALSE(ShowAndClose());
    EXPECT_EQ(LastHeldBack(),
              "[HALCYRA][INFO] Interstitial ad held back: 2 shown today, at most 2 (interstitialMaxPerDay)");

    clock_->Set(NEW_YEAR + DAY - WallClock::TICKS_PER_SECOND);  // 23:59:59
    EXPECT_FALSE(ShowAndClose());
    clock_->Set(NEW_YEAR + DAY);  // midnight
    EXPECT_TRUE(ShowAndClose());
    // The count starts over with the new day: 1, not 3.
    EXPECT_EQ(InterstitialLimits::ShownToday(), 1);
}

TEST_F(Limits, AClockSetBackDoesNotStartANewDay) {
    ads().interstitialMaxPerDay = 1;
    StartAndSettle();
    // Noon on January 2, which becomes the counted day once the ad is shown.
    clock_->Set(NEW_YEAR + DAY + DAY / 2);
    EXPECT_TRUE(ShowAndClose());

    // Lands on January 1, on December 30 and 400 days back. If any different date counted as a new
    // day, turning the clock back would give another show each time.
    for (std::int64_t back : {DAY, 3 * DAY, 400 * DAY}) {
        clock_->Set(NEW_YEAR + DAY + DAY / 2 - back);
        EXPECT_FALSE(ShowAndClose()) << back / DAY << " days back";
    }
    clock_->Set(NEW_YEAR + DAY + DAY / 2);
    EXPECT_FALSE(ShowAndClose()) << "back on the counted day";
    // Midnight of January 3, the first moment later than the counted day, so the cap of 1 is free
    // again.
    clock_->Set(NEW_YEAR + 2 * DAY);
    EXPECT_TRUE(ShowAndClose());
}

TEST_F(Limits, ABadStoredDayCountReadsAsNothingShown) {
    ads().interstitialMaxPerDay = 1;
    // Text where a day number belongs makes the stored day unusable, so the count of 5 beside it
    // is ignored even though it is above the cap.
    PlayerPrefs::SetString(InterstitialLimits::DAY_KEY, "yesterday");
    PlayerPrefs::SetInt(InterstitialLimits::DAY_COUNT_KEY, 5);
    StartAndSettle();
    EXPECT_TRUE(ShowAndClose()) << "no usable day: a new one";
    // The day is now valid and its one show is used up, so this passes only because a negative
    // count reads as 0. The show then stores 1; counting on from -7 would have stored -6.
    PlayerPrefs::SetInt(InterstitialLimits::DAY_COUNT_KEY, -7);
    EXPECT_TRUE(ShowAndClose());
    EXPECT_EQ(PlayerPrefs::GetInt(InterstitialLimits::DAY_COUNT_KEY), 1);
}

TEST_F(Limits, WithoutThePerDayCapNothingIsWrittenToTheStore) {
    ads().interstitialMaxPerSession = 5;
    StartAndSettle();
    EXPECT_TRUE(ShowAndClose());
    // The session count is kept in memory, and the day and its count are written only when a
    // per-day cap is set, so the store stays without keys.
    EXPECT_TRUE(PlayerPrefs::Store().Keys().empty());
}

TEST_F(Limits, CooldownAfterARewardedAdCountsFromItsClose) {
    ads().interstitialInterval = 30;
    ads().interstitialCooldownAfterRewardedSeconds = 60;
    StartAndSettle();
    StepTo(40);
    EXPECT_TRUE(ShowAndClose()) << "no rewarded ad yet";

    Loaded(AdFormat::Rewarded);
    // Shown at 80 and closed at 100, so the two possible starting points differ. Counted from the
    // close, the cooldown ends at 160 and 10 seconds are left at 150; counted from the show, it
    // would have ended at 140.
    StepTo(80);
    ASSERT_TRUE(AdsManager::ShowRewarded([] {}));
    StepTo(100);
    mediation_->FireHidden(AdFormat::Rewarded, AD_RV_UNIT);

    StepTo(150);  // past the pacing's 30 s, not past the cooldown's 60
    EXPECT_FALSE(ShowAndClose());
    EXPECT_EQ(HeldBackLines(),
              std::vector<std::string>{"[HALCYRA][INFO] Interstitial ad held back: 10 more seconds after the "
                                       "rewarded ad (interstitialCooldownAfterRewardedSeconds)"});
    StepTo(159.75);
    EXPECT_FALSE(ShowAndClose());
    StepTo(160);
    EXPECT_TRUE(ShowAndClose());
}

TEST_F(Limits, MinCompletedLevelWaitsForTheClearedStagesAndKeepsThemAcrossRestarts) {
    ads().interstitialMinCompletedLevel = 5;
    StartAndSettle();
    EXPECT_FALSE(ShowAndClose());
    EXPECT_EQ(LastHeldBack(),
              "[HALCYRA][INFO] Interstitial ad held back: 0 levels completed, 5 needed "
              "(interstitialMinCompletedLevel)");
    // The highest cleared stage counts, not the number of clears. After 4 and -9 the level is 4,
    // still one short of the 5 needed.
    Brisko::EventTracker::ClearStage(4);
    Brisko::EventTracker::ClearStage(-9);
    EXPECT_FALSE(ShowAndClose());
    EXPECT_EQ(InterstitialLimits::CompletedLevel(), 4);

    // Reaching the minimum is enough; the level does not have to be above it.
    Brisko::EventTracker::ClearStage(5, "Stage");
    EXPECT_TRUE(ShowAndClose());
    Brisko::EventTracker::ClearStage(2);
    EXPECT_EQ(InterstitialLimits::CompletedLevel(), 5) << "a replayed early level lowers nothing";

    // Read through a separate store on the same file, so the level is known to be on disk before
    // the restart relies on it.
    EXPECT_EQ(engine::PrefsStore(PrefsFile()).GetInt(InterstitialLimits::COMPLETED_LEVEL_KEY), 5);
    Restart();
    EXPECT_TRUE(ShowAndClose());
}

TEST_F(Limits, ThePacingRefusalComesFirstAndAloneAndTheLimitsTakeEffectWhenReplaced) {
    ads().interstitialInterval = 30;
    ads().interstitialMaxPerSession = 1;
    StartAndSettle();
    StepTo(10);
    EXPECT_FALSE(ShowAndClose());
    EXPECT_TRUE(HeldBackLines().empty()) << "one line per refusal: the pacing's";
    StepTo(30);
    EXPECT_TRUE(ShowAndClose());
    // The first ad closed at 30.25, so the pacing is over at 60.25 and the refusal at 70 is the
    // session cap's.
    StepTo(70);
    EXPECT_FALSE(ShowAndClose());
    // Zero switches the cap off. No restart follows, so the limit is taken from the settings at
    // the time of the show and not copied at start-up.
    ads().interstitialMaxPerSession = 0;
    EXPECT_TRUE(ShowAndClose()) << "read at every use";
}

// With no limit in force the shows are those of the game's rule and the pacing alone, for the same
// level sequences, whichever way the answer leaves the limits off.
struct Play {
    long long levelIndex;
    double seconds;  // played before Next or Retry is pressed
};

struct SequenceCase {
    const char* name;
    std::vector<Play> plays;
};

void PrintTo(const SequenceCase& c, std::ostream* out) {
    *out << c.name;
}

// Four ways an answer can leave the limits off: keys missing, zeros, negative numbers (one of them
// as text), and values of the wrong kind. None of them may make the answer fail to parse, or the
// good unit id beside them would be lost too.
const char* const LIMITS_OFF[] = {
    R"({"data": {"maxISAdUI": "unit-interstitial"}})",
    R"({"data": {"maxISAdUI": "unit-interstitial", "interstitialMaxPerSession": 0, "interstitialMaxPerDay": 0,
        "interstitialCooldownAfterRewardedSeconds": 0, "interstitialMinCompletedLevel": 0}})",
    R"({"data": {"maxISAdUI": "unit-interstitial", "interstitialMaxPerSession": -1, "interstitialMaxPerDay": -3,
        "interstitialCooldownAfterRewardedSeconds": -60, "interstitialMinCompletedLevel": "-5"}})",
    R"({"data": {"maxISAdUI": "unit-interstitial", "interstitialMaxPerSession": null, "interstitialMaxPerDay": true,
        "interstitialCooldownAfterRewardedSeconds": "soon", "interstitialMinCompletedLevel": 2.5}})",
};

class LimitsOff : public Limits, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(LimitsOff, ShowTheSameInterstitialsAsThePacingAlone) {
    ads().interstitialInterval = 30;
    for (const char* body : LIMITS_OFF) {
        SCOPED_TRACE(body);
        Brisko::AppSettingsData answer;
        std::string error;
        ASSERT_TRUE(Brisko::NetworkHelper::DeserializeJsonContent(body, answer, error)) << error;
        // The parsed values go into the settings by hand and before Restart, whose fetch brings no
        // settings of its own.
        ads().interstitialMaxPerSession = answer.data->interstitialMaxPerSession;
        ads().interstitialMaxPerDay = answer.data->interstitialMaxPerDay;
        ads().interstitialCooldownAfterRewardedSeconds =
            answer.data->interstitialCooldownAfterRewardedSeconds;
        ads().interstitialMinCompletedLevel = answer.data->interstitialMinCompletedLevel;
        Restart();
        // Starts at 0, so the first show is expected only once the start-up interval of 30 has
        // passed.
        double lastClose = 0;
        std::vector<bool> expected, shown;
        for (const Play& play : GetParam().plays) {
            StepTo(Now() + play.seconds);
            // A level that is not due asks for no ad, but its playing time still counts toward the
            // interval.
            if (!trailtown::InterstitialDueAfter(play.levelIndex)) continue;
            // Worked out before ShowAndClose, which moves the time on by a quarter second when the
            // ad is shown.
            expected.push_back(Now() >= lastClose + 30);
            shown.push_back(ShowAndClose());
            if (shown.back()) lastClose = Now();
            // A rewarded video between levels, as a skip or a collect would play.
            Loaded(AdFormat::Rewarded);
            // The close of a rewarded ad restarts the interval even when the interstitial before
            // it was refused. If 16 is due, its plays of 10 and 25 seconds are both refused: the
            // second wait starts after the first refusal, so the 35 seconds do not add up.
            if (AdsManager::ShowRewarded([] {})) {
                mediation_->FireHidden(AdFormat::Rewarded, AD_RV_UNIT);
                lastClose = Now();
            }
        }
        EXPECT_EQ(shown, expected);
        // Guards against a sequence with no level that is due, where two empty lists would match
        // and prove nothing.
        EXPECT_FALSE(expected.empty());
        EXPECT_TRUE(HeldBackLines().empty());
    }
}

// The sequences mix waits well above 30 seconds, waits far below it and waits just past it at 31,
// so both answers of the pacing and its edge are compared under each of the four bodies.
INSTANTIATE_TEST_SUITE_P(
    Sequences, LimitsOff,
    ::testing::Values(
        SequenceCase{"NextNineToThirteen", {{9, 40}, {10, 40}, {11, 40}, {12, 40}, {13, 40}}},
        SequenceCase{"QuickLevelsInsideTheInterval", {{10, 40}, {11, 5}, {12, 5}, {13, 5}, {16, 40}}},
        SequenceCase{"RetriesOfSixteen", {{16, 35}, {16, 10}, {16, 25}, {17, 40}, {16, 31}}},
        SequenceCase{"PastTheWrap", {{21, 60}, {22, 60}, {25, 60}, {28, 60}, {31, 60}, {34, 60}}},
        SequenceCase{"ManyInADay", {{10, 31}, {13, 31}, {16, 31}, {19, 31}, {22, 31}, {25, 31}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
