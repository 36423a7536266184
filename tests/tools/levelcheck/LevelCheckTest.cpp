// The checker over small fixture scenes: broken levels (and those whose car has no route to see) fail
// with their name and the reason, a level whose danger only shows in play is won after the bot has
// learnt from a failed attempt, a bulldozer in the way is moved first, a bridge is called before it is
// crossed, and the command line refuses what it cannot use.
#include <gtest/gtest.h>

#include "tools/levelcheck/LevelCheck.h"

using namespace trailtown::levelcheck;

namespace {

CheckResult Check(const std::string& fixture) {
    CheckOptions o;
    o.sceneFile = std::string(LEVELCHECK_FIXTURES) + "/" + fixture;
    return CheckLevels(o);
}

struct Expected {
    const char* level;
    bool won;
    const char* problem;
};

TEST(LevelCheck, BrokenLevelsFailWithTheirNameAndTheReason) {
    CheckResult r = Check("BrokenLevels.json");
    ASSERT_TRUE(r.error.empty()) << r.error;
    const Expected expected[] = {
        {"Fine", true, ""},
        {"NoParking", false, "crowd 1 (Blue) has no parking"},
        {"NoPaint", false, "no paint point of colour Blue for crowd 1 (Blue)"},
        {"Unreachable", false, "crowd 1 (Blue): its parking cannot be reached from its paint point"},
        {"CarNeverFinishes", false, "car 1 (Blue) never reaches a Finish on its route"},
        {"NoCarOfItsColour", false,
         "crowd 1 (Blue) has no car of its colour; car 1 (Red) has no crowd to start it"},
    };
    ASSERT_EQ(r.levels.size(), std::size(expected));
    for (std::size_t i = 0; i < r.levels.size(); ++i) {
        const auto& report = r.levels[i].report;
        EXPECT_EQ(report.level, expected[i].level);
        EXPECT_EQ(report.won, expected[i].won) << report.level;
        EXPECT_EQ(report.problem, expected[i].problem) << report.level;
        if (!report.won) {
            EXPECT_EQ(report.attempts, 0) << report.level << " is refused before any play";
        }
    }
    EXPECT_FALSE(r.Ok());
    std::string table = SummaryTable(r);
    EXPECT_NE(table.find("6 levels: 1 won, 5 failed"), std::string::npos) << table;
}

TEST(LevelCheck, ALevelWhoseCarHasNoVisibleRouteFailsBeforeAnyPlay) {
    CheckResult r = Check("HiddenRoutes.json");
    ASSERT_TRUE(r.error.empty()) << r.error;
    // Played, each of the broken two would be won: the car sits in its finish, or drives off the screen.
    const Expected expected[] = {
        {"RouteShown", true, ""},
        {"RouteTooShort", false, "car 1 (Blue) has no visible route: its route is too short to see"},
        {"RouteOffScreen", false, "car 1 (Blue) has no visible route: its route lies off the screen"},
    };
    ASSERT_EQ(r.levels.size(), std::size(expected));
    for (std::size_t i = 0; i < r.levels.size(); ++i) {
        const auto& report = r.levels[i].report;
        EXPECT_EQ(report.level, expected[i].level);
        EXPECT_EQ(report.levelIndex, static_cast<int>(i));
        EXPECT_EQ(report.won, expected[i].won) << report.level;
        EXPECT_EQ(report.problem, expected[i].problem) << report.level;
        if (!report.won) {
            EXPECT_EQ(report.attempts, 0) << report.level;
        }
    }
    EXPECT_FALSE(r.Ok());
}

TEST(LevelCheck, LevelsThatOnlyPlayShowAreWon) {
    CheckResult r = Check("PlayOnlyLevels.json");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.levels.size(), 3u);
    // A barrier slides onto the straight road after the trail is drawn; the way round is clear.
    const auto& hazard = r.levels[0].report;
    EXPECT_EQ(hazard.level, "Hazard");
    EXPECT_TRUE(hazard.won) << hazard.problem;
    EXPECT_EQ(hazard.attempts, 2) << "one fall, then the other way";
    // The bulldozer stands on the only road: it is drawn first, out of the way.
    const auto& dozer = r.levels[1].report;
    EXPECT_EQ(dozer.level, "Dozer");
    EXPECT_TRUE(dozer.won) << dozer.problem;
    EXPECT_EQ(dozer.attempts, 1);
    EXPECT_EQ(dozer.mechanics, std::vector<std::string>{"bulldozer"});
    EXPECT_EQ(dozer.plan.rfind("bulldozer: to (", 0), 0u) << dozer.plan;
    // Grass between the paint point and the parking: the trail passes the bridge button and waits for
    // the tiles before it goes on over them.
    const auto& bridge = r.levels[2].report;
    EXPECT_EQ(bridge.level, "Bridge");
    EXPECT_TRUE(bridge.won) << bridge.problem;
    EXPECT_EQ(bridge.attempts, 1);
    EXPECT_EQ(bridge.mechanics, std::vector<std::string>{"bridges"});
    EXPECT_TRUE(r.Ok());
}

TEST(LevelCheck, AMissingSceneIsAnError) {
    CheckResult r = Check("NoSuchScene.json");
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.error.find("NoSuchScene.json"), std::string::npos) << r.error;
}

struct BadArgs {
    const char* name;
    std::vector<std::string> args;
    const char* error;
    friend void PrintTo(const BadArgs& c, std::ostream* os) { *os << c.name; }
};

class LevelCheckArgs : public ::testing::TestWithParam<BadArgs> {};

TEST_P(LevelCheckArgs, GiveOneLineError) {
    ParsedArgs p = ParseArgs(GetParam().args);
    EXPECT_FALSE(p.options);
    EXPECT_EQ(p.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCheckArgs,
    ::testing::Values(
        BadArgs{"Unknown", {"--fast"}, "unknown option '--fast'"},
        BadArgs{"LevelsBackwards", {"--levels", "5-2"}, "--levels takes A-B with 1 <= A <= B"},
        BadArgs{"LevelsFromZero", {"--levels", "0-2"}, "--levels takes A-B with 1 <= A <= B"},
        BadArgs{"LevelsOneNumber", {"--levels", "3"}, "--levels takes A-B with 1 <= A <= B"},
        BadArgs{"AttemptsZero", {"--max-attempts", "0"}, "--max-attempts needs a positive whole number"},
        BadArgs{"SceneFileMissing", {"--scene-file"}, "--scene-file needs a file"},
        BadArgs{"DailyOneDate", {"--daily", "2027-01-01"}, "--daily takes FROM:TO, two dates YYYY-MM-DD"},
        BadArgs{"DailyBadDate",
                {"--daily", "2027-01-01:2027-02-31"},
                "--daily: '2027-02-31' is no day of the calendar"},
        BadArgs{"DailyBackwards", {"--daily", "2027-02-01:2027-01-31"}, "--daily: TO comes before FROM"},
        BadArgs{"DailyAndLevels",
                {"--daily", "2027-01-01:2027-01-02", "--levels", "1-2"},
                "--daily and --levels cannot be used together"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCheck, TheDailyPuzzlesOfTheDaysAskedForArePlayedOnTheGameScene) {
    ParsedArgs p = ParseArgs({"--daily", "2027-02-27:2027-03-01"});
    ASSERT_TRUE(p.options) << p.error;
    CheckResult r = CheckLevels(*p.options);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.levels.size(), 3u) << "2027 has no leap day";
    const char* days[] = {"2027-02-27", "2027-02-28", "2027-03-01"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& report = r.levels[i].report;
        EXPECT_EQ(report.level.rfind(std::string("Daily ") + days[i] + " variant 0 shape ", 0), 0u)
            << report.level;
        EXPECT_TRUE(report.won) << report.level << ": " << report.problem;
        EXPECT_GE(report.crowds, 2);
    }
}

TEST(LevelCheckArgs, ReadsTheRangeAndTheScene) {
    ParsedArgs p =
        ParseArgs({"--scene-file", "a.json", "--levels", "2-4", "--max-attempts", "3", "--verbose"});
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->sceneFile, "a.json");
    EXPECT_EQ(*p.options->first, 2);
    EXPECT_EQ(*p.options->last, 4);
    EXPECT_EQ(p.options->maxAttempts, 3);
    EXPECT_TRUE(p.options->verbose);
}

TEST(LevelCheck, OnlyTheSlotsAskedForAreChecked) {
    CheckOptions o;
    o.sceneFile = std::string(LEVELCHECK_FIXTURES) + "/BrokenLevels.json";
    o.first = 2;
    o.last = 3;
    CheckResult r = CheckLevels(o);
    ASSERT_EQ(r.levels.size(), 2u);
    EXPECT_EQ(r.levels[0].report.level, "NoParking");
    EXPECT_EQ(r.levels[1].report.level, "NoPaint");
}

}  // namespace
