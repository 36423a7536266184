// The daily puzzle's rules without a scene: dates, the date's board, and the streak.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyStreak.h"
#include "tests/TestName.h"

namespace {

using namespace trailtown::daily;

// A date that does not parse is reported with its text and becomes day 0, so the calling test goes
// on rather than reading an empty optional.
int Day(const char* date) {
    std::optional<int> d = ParseDate(date);
    EXPECT_TRUE(d) << date;
    return d.value_or(0);
}

TEST(DailyDate, DatesGoToDaysAndBackAcrossMonthsYearsAndLeapDays) {
    // The dates sit on the edges of the calendar rules: 2000 is divisible by 400 and has a leap
    // day, 2100 is divisible by 100 but not by 400 and has none, and the year ends check the carry
    // into the next year.
    const char* dates[] = {"2000-01-01", "2000-02-29", "2024-02-29", "2026-12-31",
                           "2027-01-01", "2100-03-01", "9999-12-31"};
    for (const char* date : dates) {
        const int day = Day(date);
        EXPECT_EQ(FormatDate(day), date);
        // The key is the date written as one number, so this checks a second round trip,
        // independent of the text form.
        EXPECT_EQ(DayOfKey(DateKey(day)), day) << date;
    }
    EXPECT_EQ(Day("2027-01-01") - Day("2026-12-31"), 1);
    // 28 February to 29 February to 1 March is two steps.
    EXPECT_EQ(Day("2024-03-01") - Day("2024-02-28"), 2) << "2024 has a leap day";
    EXPECT_EQ(Day("2100-03-01") - Day("2100-02-28"), 1) << "2100 has none";
    EXPECT_EQ(DateKey(Day("2027-01-03")), 20270103);
}

TEST(DailyDate, StoredKeysThatNameNoDayAreRefused) {
    // The keys fail for different reasons: negative, zero, 30 February, month 13, day 0, a date
    // before 2000, and a number too large for a 32-bit int, which is why the list is of long long.
    for (long long key : {-20270103LL, 0LL, 20270230LL, 20271301LL, 20270100LL, 19991231LL, 99999999999LL})
        EXPECT_FALSE(DayOfKey(key)) << key;
}

TEST(DailyDate, TodayIsTheUtcCalendarDay) {
    const int day = Day("2027-01-03");
    const std::int64_t midnight = static_cast<std::int64_t>(day) * 86400;
    // These are the seconds on both sides of each midnight. The last second of a day, 86399, still
    // belongs to it, and one second before midnight must give the day before.
    const std::pair<std::int64_t, int> cases[] = {
        {midnight, day}, {midnight + 86399, day}, {midnight - 1, day - 1}, {midnight + 86400, day + 1}};
    for (auto [seconds, expected] : cases) {
        UtcClock::now = [seconds] { return seconds; };
        EXPECT_EQ(TodayUtc(), expected) << seconds;
    }
    // The hook is static, so it is emptied for the tests that follow.
    UtcClock::now = nullptr;
}

TEST(DailyBoardTest, TheSameDayGivesTheSameBoardAndEveryOtherDayOfAMonthAnother) {
    const int first = Day("2027-01-01");
    std::vector<std::vector<std::string>> seen;
    for (int day = first; day < first + 31; ++day) {
        const trailtown::levelgen::GenLevel board = DailyBoard(day);
        // Generating the day twice and comparing the grids shows that the board depends on the
        // date alone, with no state carried from one call to the next.
        EXPECT_EQ(board.grid, DailyBoard(day).grid) << FormatDate(day);
        EXPECT_EQ(board.name, "Daily" + std::to_string(DateKey(day)));
        for (const auto& other : seen)
            EXPECT_NE(board.grid, other) << FormatDate(day) << " repeats an earlier day";
        // Added after the comparison, so a board is checked against the earlier days and not
        // against itself.
        seen.push_back(board.grid);
    }
}

TEST(DailyBoardTest, EveryBoardOfAYearIsModerateAndKeepsTheRules) {
    const int first = Day("2027-01-01");
    // 2027 is no leap year, so 365 days run from 1 January to 31 December.
    for (int day = first; day < first + 365; ++day) {
        const int shape = DailyShape(day);
        // Both ends of the shape range are allowed values.
        EXPECT_GE(shape, SHAPE_FIRST);
        EXPECT_LE(shape, SHAPE_LAST);
        const trailtown::levelgen::GenLevel board = DailyBoard(day);
        EXPECT_TRUE(board.crowds.size() >= 2 && board.crowds.size() <= 4) << FormatDate(day);
        EXPECT_TRUE(trailtown::levelgen::Reachable(board)) << FormatDate(day);
    }
}

TEST(DailyBoardTest, ADayWhoseBoardsTheCheckerRejectedTakesItsNextVariant) {
    // Pairs of a date and the variant it is known to settle on. The first has variant 0 and serves
    // as the control, the others had one or two boards turned down. A change to the generator or
    // the checker can move these numbers.
    const std::pair<const char*, int> cases[] = {
        {"2027-04-01", 0}, {"2028-03-04", 1}, {"2028-03-15", 1}, {"2033-05-19", 2}};
    for (auto [date, variant] : cases) {
        EXPECT_EQ(DailyVariant(Day(date)), variant) << date;
        const auto board = DailyBoard(Day(date));
        // Variant v's dice are seed v + 1.
        const auto unrejected =
            trailtown::levelgen::GenerateSeeded(DailyShape(Day(date)), DailySeed(Day(date), 1));
        // Seed 1 is the dice of variant 0, so the grids must match for 2027-04-01 and differ for
        // the rest. 2028-03-04, for example, has variant 1 and so uses seed 2.
        EXPECT_EQ(board.grid == unrejected.grid, variant == 0) << date;
    }
}

TEST(DailyBoardTest, TheDailyBoardsAreNotTheLevelsBoards) {
    const int day = Day("2027-01-03");
    // Both boards have the same shape number, so the difference has to come from the dice.
    EXPECT_NE(DailyBoard(day).grid, trailtown::levelgen::Generate(DailyShape(day)).grid);
}

// The streak after a run of solves (days from 2027-01-01), and what the button shows on a later day.
struct StreakCase {
    const char* name;
    // Days are offsets from 2027-01-01, in the order the solves happen, which need not be
    // ascending.
    std::vector<int> solves;
    // Runs parallel to the solves and must have the same length, since both are read with one
    // index.
    std::vector<bool> counted;  // each solve moved the streak (and pays)
    int days;                   // the streak after the last solve
    int last;                   // the last solved day
    // The day on which the button is looked at, which may be later than the last solve.
    int today;
    int shown;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const StreakCase& c, std::ostream* os) { *os << c.name; }
};

class StreakRules : public ::testing::TestWithParam<StreakCase> {};

TEST_P(StreakRules, FollowTheDaysSolved) {
    const StreakCase& c = GetParam();
    const int base = Day("2027-01-01");
    Streak streak;
    for (std::size_t i = 0; i < c.solves.size(); ++i) {
        SolveResult r = Solve(streak, base + c.solves[i]);
        EXPECT_EQ(r.counted, c.counted[i]) << "solve " << i;
        // Taken over even when the solve did not count, so an uncounted solve has to hand back the
        // streak unchanged. In ClockSetBack the solves on days 1 and 2 after day 2 leave 3 days,
        // last solved on day 2.
        streak = r.streak;
    }
    EXPECT_EQ(streak.days, c.days);
    EXPECT_EQ(streak.lastSolved, base + c.last);
    // Showing is separate from storing. After solves on days 0 to 2 the button shows 3 on day 3,
    // since that day can still be solved, and 0 on day 4, while the streak itself still holds 3.
    EXPECT_EQ(ShownDays(streak, base + c.today), c.shown);
}

// In AGapStartsAgainAtOne, days 0 and 1 give a streak of 2. Day 3 misses a day, so it counts and
// pays but sets the streak back to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreakRules,
    ::testing::Values(StreakCase{"First", {0}, {true}, 1, 0, 0, 1},
                      StreakCase{"Consecutive", {0, 1, 2}, {true, true, true}, 3, 2, 2, 3},
                      StreakCase{"StillShownTheNextDay", {0, 1, 2}, {true, true, true}, 3, 2, 3, 3},
                      StreakCase{"ShownAsZeroAfterAMissedDay", {0, 1, 2}, {true, true, true}, 3, 2, 4, 0},
                      StreakCase{"AGapStartsAgainAtOne", {0, 1, 3}, {true, true, true}, 1, 3, 3, 1},
                      StreakCase{"SameDayTwice", {0, 1, 1}, {true, true, false}, 2, 1, 1, 2},
                      StreakCase{
                          "ClockSetBack", {0, 1, 2, 1, 2}, {true, true, true, false, false}, 3, 2, 2, 3},
                      StreakCase{"ClockSetBackBeforeTheStreak", {5, 6, 0}, {true, true, false}, 2, 6, 6, 2},
                      StreakCase{"ShownAsZeroAMonthLater", {0}, {true}, 1, 0, 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class StoredStreak : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory carries the test's name, so tests do not share a store, and it is removed
        // first in case an earlier run left files there.
        dir_ = std::filesystem::temp_directory_path() / ("trailtown-daily-" + testsupport::TestFileName());
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(engine::PlayerPrefs::SetDataDir(dir_.string()));
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        std::filesystem::remove_all(dir_, ignored);
    }
    // As a new process would: the store read again from its file.
    void Restart() { ASSERT_TRUE(engine::PlayerPrefs::SetDataDir(dir_.string())); }

    std::filesystem::path dir_;
};

TEST_F(StoredStreak, SurvivesARestartUnderItsKeys) {
    const Streak streak{4, Day("2027-01-03")};
    StoreStreak(streak);
    // Written out before the restart, because the restart reads the store from its file.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyStreak"), 4);
    // The day is stored as its readable date key, not as the day number used in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyLastSolved"), 20270103);
    EXPECT_EQ(LoadStreak(), streak);
    // The next day goes on from the stored streak.
    EXPECT_EQ(Solve(LoadStreak(), Day("2027-01-04")).streak.days, 5);
}

TEST_F(StoredStreak, AnUnreadableStoreIsNoStreak) {
    // Text stands where a number belongs. Without a usable date the count of 9 means nothing, so
    // the whole streak is dropped.
    engine::PlayerPrefs::SetString("DailyLastSolved", "yesterday");
    engine::PlayerPrefs::SetInt("DailyStreak", 9);
    EXPECT_EQ(LoadStreak(), Streak{});
    // An integer this time, but 31 February names no day and is refused in the same way.
    engine::PlayerPrefs::SetInt("DailyLastSolved", 20270231);
    EXPECT_EQ(LoadStreak(), Streak{});
    engine::PlayerPrefs::SetInt("DailyLastSolved", 20270103);
    // With a good date a negative count becomes 0 and the date is kept. The solve on the next day
    // then gives 0 + 1 = 1, not -2.
    engine::PlayerPrefs::SetInt("DailyStreak", -3);
    EXPECT_EQ(LoadStreak(), (Streak{0, Day("2027-01-03")}));
    EXPECT_EQ(Solve(LoadStreak(), Day("2027-01-04")).streak.days, 1);
}

}  // namespace
