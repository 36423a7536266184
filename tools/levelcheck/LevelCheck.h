// The level checker: every level of a scene, headless, played by the autoplay bot at a fixed step
// with no rendering and no sleeping. A level the bot cannot win, or one that is broken (a crowd
// without a parking, a colour without a paint point, a parking out of reach, a car whose route the
// board's route preview cannot show), fails with its name and the reason.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayer.h"

namespace trailtown::levelcheck {

struct CheckOptions {
    std::string scene = "GamePlay";  // in content/scenes
    std::string sceneFile;           // or a scene file anywhere (fixtures)
    std::optional<int> first, last;  // slots of the level list, 1-based
    // --daily FROM:TO: the daily puzzles of these days (days since 1970) instead of the levels.
    std::optional<int> dailyFirst, dailyLast;
    int maxAttempts = 8;
    bool verbose = false;            // the plan of each level too
    std::string logFile;             // the game's and the bot's log lines
    float frameSeconds = 0.02f;      // the physics step: one step a frame
    double levelSecondsLimit = 600;  // simulated, per level
};

struct CheckedLevel {
    autoplay::LevelReport report;
    std::vector<int> slots;  // 0-based indices of the level list that show this board
    double wallSeconds = 0;
};

struct CheckResult {
    std::string error;  // the scene could not be checked at all
    std::vector<CheckedLevel> levels;
    bool Ok() const;
};

// Parses the checker's command line; the error is one line, for exit code 2.
struct ParsedArgs {
    std::optional<CheckOptions> options;
    bool help = false;
    std::string error;
};
ParsedArgs ParseArgs(const std::vector<std::string>& args);
std::string Usage();

// Runs every level (each board once, at the first slot that shows it). `progress` hears each one.
CheckResult CheckLevels(const CheckOptions& options,
                        const std::function<void(const CheckedLevel&, int done, int total)>& progress = {});

std::string ProgressLine(const CheckedLevel& level, int done, int total, bool withPlan = false);
std::string SummaryTable(const CheckResult& result);

}  // namespace trailtown::levelcheck
