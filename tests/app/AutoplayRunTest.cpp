// The real program played by the bot, headless, from a fresh store: it must win every level of the
// range through the win panel, and leave the progress and the coins that the game's rules give
// (the level number grows by one, the level index too until the list ends and then stays on the
// 22nd level object, 50 coins a level below index 20 and 100 from there).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace {

struct Progress {
    int level = 1;
    int index = 0;
    int coins = 0;
};

// The continue button's reward and progress rule, for a list of `count` level objects.
void Continue(Progress& p, int count) {
    p.coins += p.index < 20 ? 50 : 100;
    p.level += 1;
    p.index = p.index + 1 > count - 1 ? 21 : p.index + 1;
}

int LevelListLength() {
    std::ifstream in(GAMEPLAY_SCENE);
    nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& o : scene["objects"])
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "GameController") return static_cast<int>(c["levelList"].size());
    return 0;
}

std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("trailtown-autoplay-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

int RunProgram(const std::string& args, const std::filesystem::path& dir) {
    std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + TRAILTOWN_PROGRAM +
                      " --headless --autoplay --data-dir " + dir.string() + " --log-file " +
                      (dir.string() + ".log") + " " + args + " 2>/dev/null";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct RangeCase {
    const char* name;
    int first, last;
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.first << "-" << c.last; }
};

class AutoplayRun : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AutoplayRun, WinsTheRangeAndStoresWhatTheRulesGive) {
    const RangeCase& c = GetParam();
    const int count = LevelListLength();
    ASSERT_GE(count, 22) << "the list must reach the 22nd level object it wraps to";
    auto dir = FreshDir(c.name);
    ASSERT_EQ(RunProgram("--levels " + std::to_string(c.first) + "-" + std::to_string(c.last), dir), 0);

    // From a fresh store: level 1 at index 0; the bot starts the range where the rules put its first level.
    Progress p;
    while (p.level < c.first) {
        p.index = p.index + 1 > count - 1 ? 21 : p.index + 1;
        ++p.level;
    }
    for (int level = c.first; level <= c.last; ++level)
        Continue(p, count);
    engine::PrefsStore store((dir / engine::PrefsStore::FILE_NAME).string());
    ASSERT_TRUE(store.LastError().empty()) << store.LastError();
    EXPECT_EQ(store.GetInt("CurrentLevel", -1), p.level);
    EXPECT_EQ(store.GetInt("LevelIndex", -1), p.index);
    EXPECT_EQ(store.GetInt("Coins", -1), p.coins);
    EXPECT_EQ(store.GetInt("Lives", -1), 5) << "no level was lost on the way";
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.string() + ".log");
}

INSTANTIATE_TEST_SUITE_P(Ranges, AutoplayRun,
                         ::testing::Values(RangeCase{"FirstFive", 1, 5}, RangeCase{"AcrossTheWrap", 20, 24},
                                           RangeCase{"AllForty", 1, 40}, RangeCase{"PastTheLast", 39, 43}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayRunStopped, ARangeNotFinishedIsAFailure) {
    auto dir = FreshDir("stopped");
    EXPECT_EQ(RunProgram("--levels 1-3 --frames 300", dir), 1) << "stopped after a level or so";
    std::filesystem::remove_all(dir);
    std::filesystem::remove(dir.string() + ".log");
}

}  // namespace
