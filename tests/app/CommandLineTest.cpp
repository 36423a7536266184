/*
 * Feeds argument lists to ParseCommandLine and checks the two ways it can end: options filled in,
 * or no options and an error text. Two of the tables go a step further and hand the parsed options
 * to ThreadingFor and AskForConsent, which turn flags into a decision about the run. In the table
 * tests each row becomes a test case of its own, so a new rule is covered by adding a row. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using trailtown::ParseCommandLine;

namespace {

// The values differ from one another, even the two sides of the window, so a value stored in the
// wrong field fails a check. --autoplay has its own test further down because the parser refuses
// it together with the --replay used here.
TEST(CommandLineTest, ReadsEveryFlag) {
    auto r = ParseCommandLine({"--headless",
                               "--frames",
                               "60",
                               "--seconds",
                               "2.5",
                               "--scene",
                               "GamePlay",
                               "--data-dir",
                               "/tmp/d",
                               "--log-file",
                               "l.txt",
                               "--seed",
                               "7",
                               "--replay",
                               "in.txt",
                               "--screenshot",
                               "s.png",
                               "--settings-url",
                               "http://127.0.0.1:8080",
                               "--ad-config",
                               "ads.json",
                               "--window",
                               "500x400",
                               "--threading",
                               "polled"});
    // This has to be an ASSERT: the checks below read through r.options, which holds nothing after
    // a failed parse.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(*r.options->frames, 60);
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
    EXPECT_EQ(r.options->scene, "GamePlay");
    EXPECT_EQ(r.options->dataDir, "/tmp/d");
    EXPECT_EQ(r.options->logFile, "l.txt");
    EXPECT_EQ(*r.options->seed, 7u);
    EXPECT_EQ(r.options->replay, "in.txt");
    EXPECT_EQ(r.options->screenshot, "s.png");
    EXPECT_EQ(r.options->settingsUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(r.options->adConfig, "ads.json");
    EXPECT_EQ(r.options->windowWidth, 500);
    EXPECT_EQ(r.options->windowHeight, 400);
    // This is the mode asked for on the line. The mode a run ends up with comes from ThreadingFor,
    // which also weighs the other flags.
    EXPECT_EQ(r.options->threading, engine::ThreadingMode::Polled);
}

// A run that simulates as fast as it can must not depend on when a thread gets the processor.
struct ThreadingCase {
    // Ends up in the GoogleTest case name, so it must be unique within the table and made of
    // letters and digits.
    const char* name;
    std::vector<std::string> args;
    engine::ThreadingMode mode;
};

class ThreadingForTest : public ::testing::TestWithParam<ThreadingCase> {};

// The row's line must parse before the decision is looked at, so a row with a mistyped flag fails
// with the parser's message and not with a wrong mode.
TEST_P(ThreadingForTest, PollsWhereFramesTakeNoRealTime) {
    auto r = ParseCommandLine(GetParam().args);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(trailtown::ThreadingFor(*r.options), GetParam().mode);
}

using engine::ThreadingMode;
// Without --threading, Polled needs two things at once: --headless, and a flag that bounds or
// drives the run (--frames, --seconds, --replay or --autoplay). So --frames 60 alone stays
// Threaded, and so does --headless alone, but the two together give Polled. An explicit
// --threading wins in both directions: the same headless 60 frames become Threaded when asked, and
// a plain window run becomes Polled.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadingForTest,
    ::testing::Values(
        ThreadingCase{"Window", {}, ThreadingMode::Threaded},
        ThreadingCase{"WindowBounded", {"--frames", "60"}, ThreadingMode::Threaded},
        ThreadingCase{"HeadlessRealTime", {"--headless"}, ThreadingMode::Threaded},
        ThreadingCase{"HeadlessFrames", {"--headless", "--frames", "60"}, ThreadingMode::Polled},
        ThreadingCase{"HeadlessSeconds", {"--headless", "--seconds", "2"}, ThreadingMode::Polled},
        ThreadingCase{"HeadlessReplay", {"--headless", "--replay", "in.txt"}, ThreadingMode::Polled},
        ThreadingCase{"HeadlessBot", {"--headless", "--autoplay"}, ThreadingMode::Polled},
        ThreadingCase{"AskedThreaded",
                      {"--headless", "--frames", "60", "--threading", "threaded"},
                      ThreadingMode::Threaded},
        ThreadingCase{"AskedPolled", {"--threading", "polled"}, ThreadingMode::Polled}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConsentCase {
    const char* name;
    std::vector<std::string> args;
    bool headless;  // as the run found it: asked, or no display
    bool asks;
};

class AskForConsentTest : public ::testing::TestWithParam<ConsentCase> {};

// The headless state is passed beside the options because the flag alone does not settle it: the
// NoDisplay row has an empty command line and still counts as headless.
TEST_P(AskForConsentTest, OnlyAPersonAtAWindowIsAskedUnlessTheFlagSays) {
    auto r = ParseCommandLine(GetParam().args);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(trailtown::AskForConsent(*r.options, GetParam().headless), GetParam().asks);
}

// --consent-prompt decides first, whatever else is on the line. Without it the question is left
// out when the run is headless, played by the bot or replayed. A frame bound changes nothing here:
// a window run with --frames 60 still asks. The bot shows the order: --autoplay alone gives false,
// and with --consent-prompt ask it gives true.
INSTANTIATE_TEST_SUITE_P(
    Cases, AskForConsentTest,
    ::testing::Values(ConsentCase{"Window", {}, false, true},
                      ConsentCase{"WindowBounded", {"--frames", "60"}, false, true},
                      ConsentCase{"Headless", {"--headless"}, true, false},
                      ConsentCase{"NoDisplay", {}, true, false},
                      ConsentCase{"Bot", {"--autoplay"}, false, false},
                      ConsentCase{"Replay", {"--replay", "in.txt"}, false, false},
                      ConsentCase{"AskedHeadless", {"--headless", "--consent-prompt", "ask"}, true, true},
                      ConsentCase{"AskedForTheBot", {"--autoplay", "--consent-prompt", "ask"}, false, true},
                      ConsentCase{"Skipped", {"--consent-prompt", "skip"}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero can stand for "no size given" because --window accepts no side below 64, so it never
// collides with a size from the line.
TEST(CommandLineTest, WithoutWindowTheWindowFitsTheScreen) {
    auto r = ParseCommandLine({});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->windowWidth, 0);
    EXPECT_EQ(r.options->windowHeight, 0);
}

// Checked before anything opens, so that a typo is a bad value like any other; the message names the
// scenes there are.
TEST(CommandLineTest, AnUnknownSceneIsABadValue) {
    // The counterpart to the loop below: without one accepted name, a parser that refused every
    // scene would pass.
    EXPECT_TRUE(ParseCommandLine({"--scene", "Demo"}).options);
    // Names match exactly: "demo" differs from the accepted "Demo" only in case, and "Demo.json"
    // only by its extension.
    for (const char* name : {"NoSuch", "demo", "Demo.json", "scenes"}) {
        SCOPED_TRACE(name);
        auto r = ParseCommandLine({"--scene", name});
        EXPECT_FALSE(r.options);
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the error begins with this text. The list after it is left open, so adding a scene
        // does not break the test.
        EXPECT_EQ(r.error.rfind(std::string("no scene named '") + name + "' (scenes: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find("GamePlay"), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(CommandLineTest, ReadsTheAutoplayFlags) {
    auto r = ParseCommandLine({"--headless", "--autoplay", "--levels", "3-12"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->autoplay);
    EXPECT_EQ(*r.options->firstLevel, 3);
    EXPECT_EQ(*r.options->lastLevel, 12);
    auto plain = ParseCommandLine({"--autoplay"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_FALSE(plain.options->firstLevel) << "from the saved progress, with no end";
}

// The day is stored as a count from 1970-01-01. The 57 years to 2027 give 57 * 365 = 20805 days,
// plus 14 leap days from 1972 to 2024, plus 59 for January and February. A date just after
// February shows a misplaced leap day as an error of one.
TEST(CommandLineTest, ReadsTheDailyDay) {
    auto r = ParseCommandLine({"--daily", "2027-03-01", "--autoplay"});
    ASSERT_TRUE(r.options) << r.error;
    ASSERT_TRUE(r.options->dailyDay);
    // 2027-03-01 is 20878 days after 1970-01-01 (a leap day in 2024 and none in 2027).
    EXPECT_EQ(*r.options->dailyDay, 20878);
    EXPECT_FALSE(ParseCommandLine({}).options->dailyDay) << "no flag, no daily";
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    // Compared as a whole, so a change to the parser's wording needs the same change here.
    const char* error;
};

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, GivesOneLineError) {
    auto r = ParseCommandLine(GetParam().args);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.error, GetParam().error);
}

// The window rows sit one step outside the limits: 63 is refused where 64 would do, and 16385
// where 16384 would. A flag with its value missing gives the same message as one with a bad value,
// except for --daily, which has separate messages for a missing date, a wrong form, a year out of
// range and a day that does not exist. 1999-12-31 is a real day, so only its year can be at fault;
// 2027-02-29 has the right form but 2027 is no leap year. A single level must be written as a
// range, such as 4-4.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(
        BadCase{"UnknownFlag", {"--fast"}, "unknown option '--fast'"},
        BadCase{"FramesMissing", {"--frames"}, "--frames needs a positive whole number"},
        BadCase{"FramesNotANumber", {"--frames", "10x"}, "--frames needs a positive whole number"},
        BadCase{"FramesNegative", {"--frames", "-3"}, "--frames needs a positive whole number"},
        BadCase{"SecondsNaN", {"--seconds", "nan"}, "--seconds needs a positive number"},
        BadCase{"SeedNegative", {"--seed", "-1"}, "--seed needs a whole number"},
        BadCase{"SceneIsAPath", {"--scene", "../etc/passwd"}, "--scene takes a scene name, not a path"},
        BadCase{"DataDirMissing", {"--data-dir"}, "--data-dir needs a folder"},
        BadCase{"WindowMissing", {"--window"}, "--window takes WxH in pixels, each from 64 to 16384"},
        BadCase{"WindowOneSide", {"--window", "500"}, "--window takes WxH in pixels, each from 64 to 16384"},
        BadCase{
            "WindowTooSmall", {"--window", "63x400"}, "--window takes WxH in pixels, each from 64 to 16384"},
        BadCase{"WindowTooLarge",
                {"--window", "500x16385"},
                "--window takes WxH in pixels, each from 64 to 16384"},
        BadCase{"WindowNegative",
                {"--window", "-500x400"},
                "--window takes WxH in pixels, each from 64 to 16384"},
        BadCase{"WindowTrailing",
                {"--window", "500x400x2"},
                "--window takes WxH in pixels, each from 64 to 16384"},
        BadCase{"SettingsUrlNotHttp",
                {"--settings-url", "file:///etc/passwd"},
                "--settings-url takes an http:// or https:// address"},
        BadCase{"ThreadingUnknown", {"--threading", "fibres"}, "--threading takes threaded or polled"},
        BadCase{"ThreadingMissing", {"--threading"}, "--threading takes threaded or polled"},
        BadCase{"ConsentPromptUnknown", {"--consent-prompt", "yes"}, "--consent-prompt takes ask or skip"},
        BadCase{"ConsentPromptMissing", {"--consent-prompt"}, "--consent-prompt takes ask or skip"},
        BadCase{"RecordAndReplay",
                {"--record", "a", "--replay", "b"},
                "--record and --replay cannot be used together"},
        BadCase{"LevelsWithoutAutoplay", {"--levels", "1-5"}, "--levels needs --autoplay"},
        BadCase{"LevelsBackwards", {"--autoplay", "--levels", "5-1"}, "--levels takes A-B with 1 <= A <= B"},
        BadCase{"LevelsFromZero", {"--autoplay", "--levels", "0-3"}, "--levels takes A-B with 1 <= A <= B"},
        BadCase{"LevelsNotARange", {"--autoplay", "--levels", "4"}, "--levels takes A-B with 1 <= A <= B"},
        BadCase{"LevelsMissing", {"--autoplay", "--levels"}, "--levels takes A-B with 1 <= A <= B"},
        BadCase{"DailyMissing", {"--daily"}, "--daily needs a date YYYY-MM-DD"},
        BadCase{"DailyNotADate",
                {"--daily", "tomorrow"},
                "--daily: 'tomorrow' is not a date of the form YYYY-MM-DD"},
        BadCase{"DailyNoPadding",
                {"--daily", "2027-1-3"},
                "--daily: '2027-1-3' is not a date of the form YYYY-MM-DD"},
        BadCase{"DailySignedMonth",
                {"--daily", "2027-+1-03"},
                "--daily: '2027-+1-03' is not a date of the form YYYY-MM-DD"},
        BadCase{"DailyThirtiethOfFebruary",
                {"--daily", "2027-02-30"},
                "--daily: '2027-02-30' is no day of the calendar"},
        BadCase{
            "DailyNoLeapDay", {"--daily", "2027-02-29"}, "--daily: '2027-02-29' is no day of the calendar"},
        BadCase{"DailyMonthThirteen",
                {"--daily", "2027-13-01"},
                "--daily: '2027-13-01' is no day of the calendar"},
        BadCase{"DailyYearTooEarly",
                {"--daily", "1999-12-31"},
                "--daily: '1999-12-31': the year must be from 2000 to 9999"},
        BadCase{"DailyWithLevels",
                {"--autoplay", "--levels", "1-2", "--daily", "2027-01-01"},
                "--levels and --daily cannot be used together"},
        BadCase{"AutoplayAndReplay",
                {"--autoplay", "--replay", "in.txt"},
                "--autoplay and --replay cannot be used together"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
