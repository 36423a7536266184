// The trailtown command line. Unknown flags and bad values are errors (exit code 2).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ThreadingMode.h"

namespace trailtown {

struct Options {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;        // quit after this many frames
    std::optional<double> seconds;          // quit after this much game time
    std::string scene;                      // first scene; empty: the default
    int windowWidth = 0, windowHeight = 0;  // --window WxH; 0: the largest that fits the display
    std::string dataDir;                    // store and every written file
    std::string logFile;
    std::optional<std::uint64_t> seed;
    std::string record;
    std::string replay;
    std::string screenshot;
    std::string settingsUrl;                   // replaces the settings server's base address
    std::string adConfig;                      // ad network simulator settings (JSON)
    bool autoplay = false;                     // the bot plays
    std::optional<int> firstLevel, lastLevel;  // --levels A-B, level numbers as the player sees them
    std::optional<int> dailyDay;               // --daily YYYY-MM-DD: that day's puzzle (days since 1970)
    // --threading; without it, see ThreadingFor.
    std::optional<engine::ThreadingMode> threading;
    // --consent-prompt ask|skip; without it, see AskForConsent.
    std::optional<bool> consentPrompt;
};

// Whether the privacy prompt opens by itself while no answer is stored: as asked, else only for a
// person at a window (not headless, not the bot, not a replay, whose recorded presses it would catch).
bool AskForConsent(const Options& options, bool headless);

// The mode a run takes: the one asked for, else polled for a run that simulates as fast as it can (a
// headless run bounded by frames or seconds, a replay, the bot), whose frames take no real time, so that
// a thread's work lands in the same frame on every run; else the build's default.
engine::ThreadingMode ThreadingFor(const Options& options);

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace trailtown
