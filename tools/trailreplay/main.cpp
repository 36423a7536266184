// trailreplay: an input recording that draws every trail of one level; exit 1 names the file at fault.
#include <iostream>

#include "engine/core/Log.h"
#include "tools/trailreplay/TrailReplay.h"

int main(int argc, char** argv) {
    using namespace trailtown::trailreplay;
    ParsedArgs args = ParseArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (args.help) {
        std::cout << Usage();
        return 0;
    }
    if (!args.options) {
        std::cerr << "trailreplay: " << args.error << "\nTry 'trailreplay --help'.\n";
        return 2;
    }
    LevelPaths replay = BuildReplay(*args.options);
    std::string error = replay.error;
    if (error.empty()) replay.recording.Save(args.options->out, &error);
    if (!error.empty()) {
        std::cerr << "trailreplay: " << error << "\n";
        return 1;
    }
    return 0;
}
