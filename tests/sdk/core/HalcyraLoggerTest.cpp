/*
 * Checks which log lines HalcyraLogger writes at each level, with which prefix and engine log
 * type. A settings scope sets the level, a capture collects what reaches the engine log, and the
 * test compares the two. The level lives in shared settings, so it can change between two calls,
 * and the test without settings has to put the resource directories back afterwards.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "engine/core/Log.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/HalcyraSettings.h"
#include "tests/sdk/support/SettingsScope.h"
#include "tests/sdk/support/TempDir.h"

namespace {

using Brisko::HalcyraLogger;
using Brisko::HalcyraSettings;
using Brisko::LogLevel;
using engine::LogEntry;
using engine::LogType;

// Goes from most to least severe, so the expected lists below are prefixes of one another: each
// higher level adds one line at the end.
void WriteOneOfEach() {
    HalcyraLogger::Error("e");
    HalcyraLogger::Warn("w");
    HalcyraLogger::Info("i");
    HalcyraLogger::Debug("d");
}

struct LevelCase {
    LogLevel level;
    std::vector<LogEntry> expected;
};

// GoogleTest finds this by argument lookup and prints the level's name for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << Brisko::LogLevelName(c.level);
}

// Info and Debug both go out as LogType::Log, so only the prefix in the message tells them apart.
const LogEntry ERROR_LINE{LogType::Error, "[HALCYRA][ERROR] e"};
const LogEntry WARN_LINE{LogType::Warning, "[HALCYRA][WARN] w"};
const LogEntry INFO_LINE{LogType::Log, "[HALCYRA][INFO] i"};
const LogEntry DEBUG_LINE{LogType::Log, "[HALCYRA][DEBUG] d"};

class LoggerLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LoggerLevel, WritesExactlyTheLinesAtOrAboveTheLevel) {
    sdk_test::SettingsScope scope(GetParam().level);
    engine::Log::Capture capture;
    WriteOneOfEach();
    std::vector<LogEntry> entries = capture.Entries();
    // A fatal check, because the loop indexes the expected list by the position in the captured
    // one.
    ASSERT_EQ(entries.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, GetParam().expected[i].type) << i;
        EXPECT_EQ(entries[i].message, GetParam().expected[i].message) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LoggerLevel,
    ::testing::Values(LevelCase{LogLevel::None, {}}, LevelCase{LogLevel::Error, {ERROR_LINE}},
                      LevelCase{LogLevel::Warning, {ERROR_LINE, WARN_LINE}},
                      LevelCase{LogLevel::Info, {ERROR_LINE, WARN_LINE, INFO_LINE}},
                      LevelCase{LogLevel::Debug, {ERROR_LINE, WARN_LINE, INFO_LINE, DEBUG_LINE}}),
    [](const auto& info) { return Brisko::LogLevelName(info.param.level); });

// The level is changed in two ways, through SetLogLevel and by writing to the scope's settings
// object, and both act on the next call. At None even an error is dropped, so one line of three
// remains.
TEST(Logger, ReadsTheLevelAtEveryCall) {
    sdk_test::SettingsScope scope(LogLevel::Warning);
    engine::Log::Capture capture;
    HalcyraLogger::Info("hidden");
    HalcyraSettings::SetLogLevel(LogLevel::Info);
    HalcyraLogger::Info("shown");
    scope.settings->logLevel = LogLevel::None;
    HalcyraLogger::Error("hidden too");
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"[HALCYRA][INFO] shown"});
}

struct Point {
    int x, y;
};
// Stays in the same namespace as Point, so that argument lookup finds it from inside the logger's
// template.
std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

// A streamable object is written through its operator<<, a number as its digits, and an exception
// as its what() text.
TEST(Logger, ErrorWithAnObjectWritesItsTextForm) {
    sdk_test::SettingsScope scope(LogLevel::Error);
    engine::Log::Capture capture;
    HalcyraLogger::Error(Point{3, -4});
    HalcyraLogger::Error(42);
    HalcyraLogger::Error(std::runtime_error("failed"));
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"[HALCYRA][ERROR] (3, -4)", "[HALCYRA][ERROR] 42",
                                                            "[HALCYRA][ERROR] failed"}));
}

// Without a settings object the level falls back to Warning: errors and warnings stay visible.
TEST(Logger, WithoutSettingsWritesWarningsAndErrorsOnly) {
    // With no instance and an empty directory, the lookup finds nothing and the logger has to work
    // without settings.
    sdk_test::TempDir empty;
    HalcyraSettings::SetInstance(nullptr);
    HalcyraSettings::SetResourceDirectories({empty.Path()});
    engine::Log::Capture capture;
    WriteOneOfEach();
    std::vector<std::string> sdkLines;
    // The failed lookup logs lines of its own into the same capture. They are filtered out here,
    // so that only the four calls under test are compared.
    for (const std::string& line : capture.Messages())
        if (line.rfind("[HALCYRA][ERROR] Found 0", 0) != 0 && line != "NOT found, search all")
            sdkLines.push_back(line);
    EXPECT_EQ(sdkLines, (std::vector<std::string>{"[HALCYRA][ERROR] e", "[HALCYRA][WARN] w"}));
    HalcyraSettings::SetResourceDirectories({});
}

}  // namespace
