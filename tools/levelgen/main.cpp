// levelgen: a generated level as a .level file a designer can take and edit, or the board template
// the game builds from it.
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/levelgen/BoardTemplate.h"
#include "game/levelgen/LevelGen.h"
#if LEVELGEN_SCORE
#include <cstdio>

#include "engine/core/Log.h"
#include "tools/levelcheck/Difficulty.h"
#include "tools/levelcheck/LevelCheck.h"
#endif

namespace {

using namespace trailtown::levelgen;

const char* USAGE =
    "Usage: levelgen [options] NUMBER\n"
    "       levelgen --score A-B\n"
    "Writes generated level NUMBER (41 to 1000) as a .level file, or has the level checker's bot play\n"
    "levels A to B of the game and prints each one's difficulty (tab-separated).\n"
    "\n"
    "  -o FILE        write to FILE instead of the standard output\n"
    "  --board-json   write the board template the game builds instead (ids of the level's index)\n"
    "  --score A-B    the difficulty of levels A to B (1 to 1000, hand-made ones too)\n"
    "  --help         show this text\n";

// Accepts only a whole decimal number: from_chars stops at the first character it cannot use, so
// the pointer test turns down "12x", and a value too large for an int comes back as an error code.
// On failure out may already hold the digits read so far.
bool ParseInt(const std::string& s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

int Fail(const std::string& message) {
    std::cerr << "levelgen: " << message << "\nTry 'levelgen --help'.\n";
    return 2;
}

// "41-60" is split at the dash into 41 and 60, while a lone "41" is parsed into both ends. A
// leading dash leaves an empty first half, which ParseInt rejects, and a backwards range such as
// "60-41" fails the final comparison.
bool ParseRange(const std::string& s, int& first, int& last) {
    const auto dash = s.find('-');
    if (dash == std::string::npos) return ParseInt(s, first) && ParseInt(s, last = first);
    return ParseInt(s.substr(0, dash), first) && ParseInt(s.substr(dash + 1), last) && first >= 1 &&
           first <= last;
}

// Plays the levels through CheckLevels and prints a row as each board finishes. The bot is
// compiled in only when LEVELGEN_SCORE is set; otherwise this explains itself and returns 2.
int Score(int first, int last) {
#if LEVELGEN_SCORE
    using namespace trailtown;
    levelcheck::CheckOptions options;
    options.first = first;
    options.last = last;
    engine::Log::SetConsole(false);
    // The column names must stay in the same order as the values streamed in the callback below.
    std::cout << "level\tdifficulty\twon\tcrowds\tcrossings\tdetours\twaits\tmust_give_way\tforecasts\t"
                 "attempts\tmechanics\n";
    const levelcheck::CheckResult result =
        levelcheck::CheckLevels(options, [](const levelcheck::CheckedLevel& l, int, int) {
            const autoplay::LevelReport& r = l.report;
            std::string mechanics;
            for (const std::string& m : r.mechanics)
                mechanics += (mechanics.empty() ? "" : ",") + m;
            char score[32];
            std::snprintf(score, sizeof score, "%.2f", levelcheck::Difficulty(r));
            // A board is played once however many slots show it, so its result is repeated for
            // each slot. Slots count from 0 and the printed levels from 1: slots 4 and 11 become
            // rows 5 and 12.
            for (int slot : l.slots)
                std::cout << slot + 1 << '\t' << score << '\t' << (r.won ? "yes" : "no") << '\t' << r.crowds
                          << '\t' << r.crossings << '\t' << r.detours << '\t' << r.waits << '\t'
                          << (r.mustGiveWay ? "yes" : "no") << '\t' << r.forecasts << '\t' << r.attempts
                          << '\t' << (mechanics.empty() ? "-" : mechanics) << '\n';
            std::cout.flush();
        });
    // Only a check that could not run gives code 1; a level the bot lost is just a row with "no"
    // in the won column.
    if (!result.error.empty()) {
        std::cerr << "levelgen: " << result.error << "\n";
        return 1;
    }
    return 0;
#else
    (void)first;
    (void)last;
    std::cerr << "levelgen: --score needs the game's bot, which this build leaves out\n";
    return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    bool boardJson = false;
    int number = 0;
    bool haveNumber = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help") {
            std::cout << USAGE;
            return 0;
        } else if (a == "--score") {
            int first = 0, last = 0;
            if (i + 1 >= args.size() || !ParseRange(args[i + 1], first, last))
                return Fail("--score needs a range A-B");
            // Scoring takes over at once, so arguments after the range are never looked at.
            return Score(first, last);
        } else if (a == "--board-json") {
            boardJson = true;
        } else if (a == "-o") {
            if (i + 1 >= args.size()) return Fail("-o needs a file");
            out = args[++i];
        } else if (!haveNumber && ParseInt(a, number)) {
            haveNumber = true;
        } else {
            // A second number also ends up here, because the branch above takes only the first.
            return Fail("unexpected argument '" + a + "'");
        }
    }
    if (!haveNumber) return Fail("no level number");
    if (!IsGenerated(number))
        return Fail("level " + std::to_string(number) + " is not generated (levels " +
                    std::to_string(FIRST_GENERATED) + " to " + std::to_string(LAST_GENERATED) + " are)");
    const GenLevel level = Generate(number);
    // Levels are numbered from 1 but the template wants the index, so level 41 passes 40. Only the
    // JSON gets a newline added.
    const std::string text = boardJson ? BoardTemplateJson(level, number - 1) + "\n" : LevelText(level);
    if (out.empty()) {
        std::cout << text;
        return 0;
    }
    // Binary mode keeps line ends as generated on every platform.
    std::ofstream file(out, std::ios::binary);
    file << text;
    file.close();
    // Tested after close, so one check covers a failed open, a failed write and a failed final
    // flush.
    if (!file) {
        std::cerr << "levelgen: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
