// levelcheck: every level of the game scene played by the autoplay bot; exit 1 names what failed.
#include <iostream>

#include "engine/core/Log.h"
#include "tools/levelcheck/LevelCheck.h"

// Returns 0 when the result is Ok, 1 when the check could not run or a level failed, and 2 when
// the arguments or the log file are unusable.
int main(int argc, char** argv) {
    using namespace trailtown::levelcheck;
    ParsedArgs args = ParseArgs(std::vector<std::string>(argv + 1, argv + argc));
    // This test comes before the one for help, so a help request has to arrive with options filled
    // in too, or it would end here with code 2.
    if (!args.options) {
        std::cerr << "levelcheck: " << args.error << "\nTry 'levelcheck --help'.\n";
        return 2;
    }
    if (args.help) {
        std::cout << Usage();
        return 0;
    }
    // The game's own log lines would drown the report.
    engine::Log::SetConsole(false);
    std::string error;
    if (!args.options->logFile.empty() && !engine::Log::OpenFile(args.options->logFile, &error)) {
        std::cerr << "levelcheck: " << error << "\n";
        return 2;
    }
    const bool verbose = args.options->verbose;
    CheckResult result =
        CheckLevels(*args.options, [verbose](const CheckedLevel& level, int done, int total) {
            std::cout << ProgressLine(level, done, total, verbose) << std::endl;
        });
    if (!result.error.empty()) {
        std::cerr << "levelcheck: " << result.error << "\n";
        return 1;
    }
    std::cout << "\n" << SummaryTable(result);
    // Reasons go to the error stream, so they still show when the table on standard output is
    // redirected to a file.
    for (const CheckedLevel& l : result.levels)
        if (!l.report.won) std::cerr << "levelcheck: " << l.report.level << ": " << l.report.problem << "\n";
    return result.Ok() ? 0 : 1;
}
