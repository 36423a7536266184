// Lives against a hand-moved wall clock: first launch, spending, catch-up after time away, the clock
// set back, the infinite window, the per-frame countdown, failed saves and odd stored values.
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/TimeSpan.h"
#include "game/flow/LivesTimeText.h"
#include "game/flow/TimeStamp.h"
#include "tests/game/support/GameTestSupport.h"

using namespace gametest;
using engine::PlayerPrefs;
using engine::TimeSpan;
using trailtown::LivesManager;

namespace {

// Two clocks move separately here: the fixture's clock is wall time, which decides what was
// regained while away, and world steps are game time, which runs the visible countdown. A test
// that seeds PlayerPrefs does so before Make, because the manager reads the store as it is
// created. The checks then compare its fields, its text and the keys it wrote back. The catch-up
// and damaged-store suites share this fixture, while the remaining-time text is checked as a plain
// function without a world.
constexpr std::int64_t MINUTE = TimeSpan::TICKS_PER_MINUTE;

class LivesManagerTest : public GameTest {
protected:
    // A manager as the scene makes it: created (loads), then started by a frame that takes no time.
    LivesManager& Make() {
        auto* lives = world->CreateObject("Lives")->AddComponent<LivesManager>();
        // Any real frame length would already eat into the countdown: 599.98 seconds reads 09:59,
        // not 10:00.
        world->Step(0);
        return *lives;
    }
    // Seeds a life count and the moment recovery began, as ticks in decimal text. Fractions work:
    // 9.5 minutes ago leaves 30 seconds of a ten-minute interval. A negative value puts the start
    // in the future. Call it before Make.
    void StoreLives(int lives, double minutesAgo) {
        PlayerPrefs::SetInt("Lives", lives);
        PlayerPrefs::SetString(
            "LivesRecoveryTime",
            std::to_string(clock->NowTicks() - static_cast<std::int64_t>(minutesAgo * MINUTE)));
    }
    // Moves game time only; a test that needs wall time to pass as well advances the clock itself.
    void Frames(int n, float dt = FRAME) {
        for (int i = 0; i < n; ++i)
            world->Step(dt);
    }
};

TEST_F(LivesManagerTest, FirstLaunchStoresAllFiveKeysAndReadsFull) {
    LivesManager& m = Make();
    EXPECT_EQ(m.lives, 5);
    EXPECT_EQ(m.MaxLives(), 5);
    EXPECT_EQ(m.RemainingTimeString(), "Full");
    EXPECT_EQ(m.LivesText(), "5");
    EXPECT_EQ(PlayerPrefs::GetInt("MaxLives", -1), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Lives", -1), 5);
    EXPECT_EQ(PlayerPrefs::GetString("LivesRecoveryTime"), std::to_string(clock->NowTicks()));
    // Tick counts need 64 bits and are kept as text, while lives and minutes are ints. The type is
    // checked as well as the value because a key of the wrong type loads differently.
    EXPECT_EQ(PlayerPrefs::GetType("InfiniteLivesStartTime"), engine::PrefType::String);
    EXPECT_EQ(PlayerPrefs::GetString("InfiniteLivesStartTime"), "0");
    EXPECT_EQ(PlayerPrefs::GetType("InfiniteLivesMinutes"), engine::PrefType::Int);
    EXPECT_EQ(PlayerPrefs::GetInt("InfiniteLivesMinutes", -1), 0);
    EXPECT_FALSE(PlayerPrefs::Store().HasPendingChanges()) << "the save flushes";
}

TEST_F(LivesManagerTest, SpendingFromFullStartsTheCountdownAndASecondSpendDoesNotRestartIt) {
    LivesManager& m = Make();
    std::int64_t start = clock->NowTicks();
    ASSERT_TRUE(m.ConsumeLife());
    EXPECT_EQ(m.lives, 4);
    EXPECT_EQ(m.RemainingTimeString(), "10:00");
    EXPECT_EQ(PlayerPrefs::GetInt("Lives", -1), 4);
    EXPECT_TRUE(log.Contains("Current Lives :: ------ 4"));

    clock->AdvanceSeconds(60);
    // 240 frames of 0.25 s match the 60 s just added to the wall clock, so both clocks agree that
    // one minute has passed.
    Frames(240, 0.25f);  // one minute of game time
    ASSERT_TRUE(m.ConsumeLife());
    EXPECT_EQ(m.lives, 3);
    // The second spend must keep the first spend's start. A restart would put the text back to
    // 10:00 and cost the player the minute already waited.
    EXPECT_EQ(m.recoveryStartTime, start);
    EXPECT_EQ(m.RemainingTimeString(), "09:00");
}

// A refused spend must neither take the count below zero nor touch the running interval: one
// minute in, it still reads 09:00.
TEST_F(LivesManagerTest, NoLifeToSpendChangesNothing) {
    StoreLives(0, 1);
    LivesManager& m = Make();
    std::int64_t start = m.recoveryStartTime;
    EXPECT_FALSE(m.ConsumeLife());
    EXPECT_EQ(m.lives, 0);
    EXPECT_EQ(m.recoveryStartTime, start);
    EXPECT_EQ(m.RemainingTimeString(), "09:00");
}

struct CatchUpCase {
    const char* name;
    int storedLives;
    double minutesAgo;  // negative: the recovery start lies ahead (the clock was set back)
    int lives;
    const char* text;
    // True when the catch-up must move the recovery start to the current time, false when the
    // stored start must survive unchanged.
    bool restartedNow;
};

class CatchUpTest : public LivesManagerTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(CatchUpTest, SceneStartGrantsTheLivesRegainedMeanwhile) {
    const CatchUpCase& c = GetParam();
    StoreLives(c.storedLives, c.minutesAgo);
    // Read before Make, since the catch-up saves and could replace the stored start.
    std::string stored = PlayerPrefs::GetString("LivesRecoveryTime");
    LivesManager& m = Make();
    EXPECT_EQ(m.lives, c.lives);
    EXPECT_EQ(m.RemainingTimeString(), c.text);
    EXPECT_EQ(PlayerPrefs::GetInt("Lives", -1), c.lives) << "the catch-up saves";
    if (c.restartedNow)
        EXPECT_EQ(m.recoveryStartTime, clock->NowTicks());
    else
        EXPECT_EQ(std::to_string(m.recoveryStartTime), stored);
}

// A life takes ten minutes. After 25 minutes two whole lives are due, 2 + 2 = 4, and 5 minutes of
// the next interval remain. Three hours would be worth 18 lives, but the count stops at 5. With
// the clock set back an hour no life is lost; the wait becomes 60 + 10 minutes, shown as 01:10:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatchUpTest,
    ::testing::Values(CatchUpCase{"TwoLivesTwentyFiveMinutesAgo", 2, 25, 4, "05:00", true},
                      CatchUpCase{"FourLivesThreeHoursAgo", 4, 180, 5, "Full", true},
                      CatchUpCase{"NineMinutesIsNotYetALife", 3, 9, 3, "01:00", false},
                      CatchUpCase{"ZeroLivesAFullDayAgo", 0, 24 * 60, 5, "Full", true},
                      CatchUpCase{"ClockSetBackAnHour", 2, -60, 2, "01:10:00", false},
                      CatchUpCase{"ClockSetBackAnHourAfterFiveMinutes", 2, 5 - 60, 2, "01:05:00", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivesManagerTest, ResumeRecomputesFromTheClockAndPauseStopsTheCountdown) {
    StoreLives(1, 0);
    LivesManager& m = Make();
    m.OnApplicationPause(true);
    Frames(10, 1.0f);
    EXPECT_EQ(m.RemainingTimeString(), "10:00") << "no countdown while paused";
    clock->AdvanceSeconds(25 * 60);
    m.OnApplicationPause(false);
    // Only the wall clock counts for the time away: 25 minutes give two lives, 1 + 2 = 3, with 5
    // minutes of the next interval left.
    EXPECT_EQ(m.lives, 3);
    EXPECT_EQ(m.RemainingTimeString(), "05:00");
    // A resume without a pause is not a reason to recompute.
    clock->AdvanceSeconds(10 * 60);
    m.OnApplicationPause(false);
    // The ten extra minutes would have completed another interval, so a count still at 3 shows
    // that the unpaired resume was ignored.
    EXPECT_EQ(m.lives, 3);
}

TEST_F(LivesManagerTest, CountdownRunsOnScaledTimeAndGrantsALifeAtZero) {
    // 9.5 of the 10 minutes are gone, so the countdown starts at 30 seconds.
    StoreLives(3, 9.5);
    LivesManager& m = Make();
    EXPECT_EQ(m.RemainingTimeString(), "00:30");
    engine::Time::SetTimeScale(0);
    Frames(100, 1.0f);
    EXPECT_EQ(m.RemainingTimeString(), "00:30") << "frozen game clock, frozen countdown";
    engine::Time::SetTimeScale(1);
    int livesEvents = 0;
    LivesManager::OnLivesChanged.Add([&] { ++livesEvents; });
    // Two frames take 0.04 s, leaving 29.96 s. The text drops the fraction, hence 00:29.
    Frames(2, 0.02f);
    EXPECT_EQ(m.RemainingTimeString(), "00:29");
    // Stops at the frame that grants the life, so the next interval can be read before it has run
    // down. About 120 frames of 0.25 s are needed; the limit of 200 keeps a broken countdown from
    // looping forever.
    for (int i = 0; i < 200 && m.lives < 4; ++i)
        Frames(1, 0.25f);
    EXPECT_EQ(m.lives, 4);
    EXPECT_EQ(m.RemainingTimeString(), "10:00") << "the next interval starts";
    EXPECT_GE(livesEvents, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Lives", -1), 4);
}

TEST_F(LivesManagerTest, InfiniteWindowSpendsNothingAndEndsWithAnEvent) {
    StoreLives(2, 0);
    LivesManager& m = Make();
    // Opening the window also fills the lives, here from 2 to 5, and during it ConsumeLife returns
    // true without taking one.
    m.GiveInifinite(30);
    EXPECT_EQ(m.lives, 5);
    EXPECT_EQ(m.LivesText(), "∞");
    EXPECT_EQ(m.RemainingTimeString(), "30:00");
    EXPECT_TRUE(m.ConsumeLife());
    EXPECT_EQ(m.lives, 5);
    m.GiveOneLife();
    m.GiveMaxLife();
    EXPECT_EQ(m.lives, 5);

    // The window outlives the scene: a reload ten minutes on finds twenty minutes left.
    world->Destroy(m.gameObject);
    world->Step(0);
    // The old singleton is cleared along with its object, so the new manager has only the store to
    // learn the window from: 30 minutes less the 10 that passed.
    LivesManager::instance.Reset();
    clock->AdvanceSeconds(10 * 60);
    LivesManager& again = Make();
    EXPECT_EQ(again.RemainingTimeString(), "20:00");
    EXPECT_EQ(again.LivesText(), "∞");

    int livesEvents = 0;
    LivesManager::OnLivesChanged.Add([&] { ++livesEvents; });
    // One second more than the 20 minutes left. The end of the window raises a single event and
    // zeroes both window fields; the lives stay at 5, and from then on spending counts again.
    again.StepRecoveryTime(20 * 60 + 1);
    EXPECT_EQ(livesEvents, 1);
    EXPECT_FALSE(again.HasInfiniteLives());
    EXPECT_EQ(again.infiniteLivesMinutes, 0);
    EXPECT_EQ(again.infiniteLivesStartTime, 0);
    EXPECT_EQ(again.LivesText(), "5");
    EXPECT_TRUE(again.ConsumeLife());
    EXPECT_EQ(again.lives, 4);
}

TEST_F(LivesManagerTest, GrantDuringAWindowExtendsIt) {
    LivesManager& m = Make();
    m.GiveInifinite(30);
    // Zero and negative grants must leave the window as it is, so the total is 30 + 31 = 61
    // minutes.
    m.GiveInifinite(0);
    m.GiveInifinite(-5);
    m.GiveInifinite(31);
    EXPECT_EQ(m.infiniteLivesMinutes, 61);
    EXPECT_EQ(m.RemainingTimeString(), "01:01:00");
    m.SimpleHourFormat = true;
    EXPECT_EQ(m.RemainingTimeString(), ">1 hr");
}

TEST_F(LivesManagerTest, GiveMaxLifeGivesFiveEvenWithASixthSlot) {
    StoreLives(2, 0);
    LivesManager& m = Make();
    m.AddLifeSlots(1, false);
    EXPECT_EQ(m.MaxLives(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("MaxLives", -1), 6);
    m.GiveMaxLife();
    // GiveMaxLife stops at five even though the maximum is now six.
    EXPECT_EQ(m.lives, 5);
    m.AddLifeSlots(1, true);
    // With true as its second argument AddLifeSlots also fills the lives up to the new maximum, 6
    // + 1 = 7.
    EXPECT_EQ(m.lives, 7);
    EXPECT_EQ(m.RemainingTimeString(), "Full");
}

TEST_F(LivesManagerTest, ResetForgetsEverythingStored) {
    StoreLives(1, 0);
    PlayerPrefs::SetInt("MaxLives", 8);
    LivesManager& m = Make();
    // The state in memory returns to the defaults, whatever was loaded (1 life of 8), and the
    // Lives key must stay absent rather than be saved again by the reset.
    m.ResetPlayerPrefs();
    EXPECT_EQ(m.MaxLives(), 5);
    EXPECT_EQ(m.lives, 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("Lives"));
    EXPECT_EQ(m.GetCurrentLive(), 0) << "the stored count, and nothing is stored";
}

TEST_F(LivesManagerTest, FailedSaveLogsTheReasonAndKeepsTheStateInMemory) {
    LivesManager& m = Make();
    // A regular file where the store's folder should be: the flush cannot create its file.
    // Inside the test's own folder, so the fixture's clean-up takes it away after the last save.
    std::filesystem::path blocker = std::filesystem::path(PlayerPrefs::Path()).parent_path() / "blocker";
    { std::ofstream(blocker) << "x"; }
    // The path is switched after Make, so loading and the first save worked and the spend is what
    // meets the failure. The spend must still succeed, because the count lives in memory first.
    PlayerPrefs::SetPath((blocker / "prefs.sqlite").string());
    EXPECT_TRUE(m.ConsumeLife());
    EXPECT_EQ(m.lives, 4);
    // rfind with position 0 tests for a prefix, and the length check demands some text after it,
    // so a bare prefix without a reason does not pass.
    bool logged = false;
    for (const auto& line : log.Messages(engine::LogType::Error))
        logged = logged || (line.rfind("Could not save LivesManager preferences: ", 0) == 0 &&
                            line.size() > std::string("Could not save LivesManager preferences: ").size());
    EXPECT_TRUE(logged) << "the error names the reason";
    EXPECT_EQ(PlayerPrefs::GetInt("Lives", -1), 4) << "the value waits in memory for a later save";
}

struct TextCase {
    double seconds;
    bool simple;
    const char* text;
};

class RemainingTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RemainingTextTest, Reads) {
    EXPECT_EQ(trailtown::RemainingTimeText(GetParam().seconds, GetParam().simple), GetParam().text)
        << GetParam().seconds << " s, simple " << GetParam().simple;
}

// Seconds are rounded to the millisecond and then cut to whole seconds: 3599.9994 stays at 59:59,
// while 3599.9995 becomes a full hour. Negative time reads as zero, and hours run past 24. The
// simple form takes over from one hour on and rounds halves to the even hour: 1.5 and 2.5 hours
// both read 2, and 3.5 reads 4.
INSTANTIATE_TEST_SUITE_P(
    Table, RemainingTextTest,
    ::testing::Values(TextCase{600, false, "10:00"}, TextCase{599.9, false, "09:59"},
                      TextCase{0, false, "00:00"}, TextCase{-0.02, false, "00:00"},
                      TextCase{3599.9994, false, "59:59"}, TextCase{3599.9995, false, "01:00:00"},
                      TextCase{3600, false, "01:00:00"}, TextCase{3660, false, "01:01:00"},
                      TextCase{26 * 3600 + 61, false, "26:01:01"}, TextCase{600, true, "10:00"},
                      TextCase{3600, true, ">1 hr"}, TextCase{3660, true, ">1 hr"},
                      TextCase{5400, true, ">2 hr"}, TextCase{9000, true, ">2 hr"},
                      TextCase{12600, true, ">4 hr"}, TextCase{5399, true, ">1 hr"}));

struct BadStoreCase {
    const char* name;
    // Writes the damaged keys before the manager exists; now is the wall clock in ticks. A plain
    // function pointer is enough because the lambdas capture nothing.
    void (*store)(std::int64_t now);
    int lives;
    int maxLives;
    const char* text;
    bool errorLogged;
};

class BadStoreTest : public LivesManagerTest, public ::testing::WithParamInterface<BadStoreCase> {};

TEST_P(BadStoreTest, LoadsSafely) {
    const BadStoreCase& c = GetParam();
    c.store(clock->NowTicks());
    LivesManager& m = Make();
    EXPECT_EQ(m.lives, c.lives);
    EXPECT_EQ(m.MaxLives(), c.maxLives);
    EXPECT_EQ(m.RemainingTimeString(), c.text);
    // Compared both ways: a missing error fails, and so does an error where the value should be
    // corrected silently.
    EXPECT_EQ(!log.Messages(engine::LogType::Error).empty(), c.errorLogged);
    // Whatever was found, what the scene's end writes back reads cleanly next time.
    world->Destroy(m.gameObject);
    world->Step(0);
    EXPECT_TRUE(trailtown::ParseTimeStamp(PlayerPrefs::GetString("LivesRecoveryTime")).has_value());
    EXPECT_GE(PlayerPrefs::GetInt("Lives", -1), 0);
}

// Pairs a sound life count with the given start text, so a case can show that a bad time costs the
// player only the waiting: the 2 lives stay and a full interval begins.
void Recovery(const char* text) {
    PlayerPrefs::SetInt("Lives", 2);
    PlayerPrefs::SetString("LivesRecoveryTime", text);
}

// A start that cannot be read, or lies three days ahead, is dropped with an error and the interval
// begins anew at 10:00. A start only an hour ahead is still honoured, as the catch-up cases show.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStoreTest,
    ::testing::Values(
        BadStoreCase{"RecoveryTimeNotANumber", [](std::int64_t) { Recovery("yesterday"); }, 2, 5, "10:00",
                     true},
        BadStoreCase{"RecoveryTimeNegative", [](std::int64_t) { Recovery("-6000000000"); }, 2, 5, "10:00",
                     true},
        BadStoreCase{"RecoveryTimeFraction", [](std::int64_t) { Recovery("6.39e17"); }, 2, 5, "10:00", true},
        BadStoreCase{"RecoveryTimeBeyondYear9999", [](std::int64_t) { Recovery("99999999999999999999"); }, 2,
                     5, "10:00", true},
        BadStoreCase{"RecoveryTimeDaysAhead",
                     [](std::int64_t now) { Recovery(std::to_string(now + 3 * 24 * 60 * MINUTE).c_str()); },
                     2, 5, "10:00", true},
        BadStoreCase{"RecoveryTimeStoredAsInt",
                     [](std::int64_t) {
                         PlayerPrefs::SetInt("Lives", 2);
                         // A recovery time of the wrong type makes the manager start full without
                         // an error, and the 2 stored lives are not used.
                         PlayerPrefs::SetInt("LivesRecoveryTime", 12345);
                     },
                     5, 5, "Full", false},
        BadStoreCase{"NegativeLives",
                     [](std::int64_t now) {
                         // Raised to 0 with an error, and recovery runs from there.
                         PlayerPrefs::SetInt("Lives", -3);
                         PlayerPrefs::SetString("LivesRecoveryTime", std::to_string(now));
                     },
                     0, 5, "10:00", true},
        BadStoreCase{"HugeLives",
                     [](std::int64_t now) {
                         // Cut down to the maximum of 5 without an error.
                         PlayerPrefs::SetInt("Lives", 2'000'000'000);
                         PlayerPrefs::SetString("LivesRecoveryTime", std::to_string(now));
                     },
                     5, 5, "Full", false},
        BadStoreCase{"LivesAsText",
                     [](std::int64_t now) {
                         PlayerPrefs::SetString("Lives", "three");
                         PlayerPrefs::SetString("LivesRecoveryTime", std::to_string(now));
                     },
                     5, 5, "Full", true},
        BadStoreCase{"MaxLivesZero", [](std::int64_t) { PlayerPrefs::SetInt("MaxLives", 0); }, 5, 5, "Full",
                     true},
        BadStoreCase{"MaxLivesNegative",
                     [](std::int64_t now) {
                         // The bad maximum falls back to 5 on its own; the 3 stored lives are
                         // still kept.
                         PlayerPrefs::SetInt("MaxLives", -4);
                         PlayerPrefs::SetInt("Lives", 3);
                         PlayerPrefs::SetString("LivesRecoveryTime", std::to_string(now));
                     },
                     3, 5, "10:00", true},
        BadStoreCase{"WindowStartNotANumber",
                     [](std::int64_t) {
                         // Without a readable start there is no window: the text reads Full
                         // instead of a remaining time.
                         PlayerPrefs::SetString("InfiniteLivesStartTime", "soon");
                         PlayerPrefs::SetInt("InfiniteLivesMinutes", 30);
                     },
                     5, 5, "Full", true},
        BadStoreCase{"WindowMinutesNegative",
                     [](std::int64_t now) {
                         PlayerPrefs::SetString("InfiniteLivesStartTime", std::to_string(now));
                         PlayerPrefs::SetInt("InfiniteLivesMinutes", -30);
                     },
                     5, 5, "Full", true},
        BadStoreCase{"WindowStartAheadOfTheClock",
                     [](std::int64_t now) {
                         // The time left is capped at the granted 30 minutes. Uncapped, a start 60
                         // minutes ahead would give 90.
                         PlayerPrefs::SetString("InfiniteLivesStartTime", std::to_string(now + 60 * MINUTE));
                         PlayerPrefs::SetInt("InfiniteLivesMinutes", 30);
                     },
                     5, 5, "30:00", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
