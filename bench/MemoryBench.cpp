// Peak memory of the real program: `trailtown --headless --autoplay --levels 1-N` in a fresh data
// folder, as a child process, for a few N. The kernel's peak resident set of the child (wait4's
// ru_maxrss) is the figure; counters are in MB (10^6 bytes). A program that keeps something per level
// grows with N, so report.py also gives the growth per level between the shortest and longest run.
// Every run plays its levels to the end (about a quarter of a second a level), so repetitions stay few.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace {

struct ChildRun {
    bool ok = false;
    std::string error;
    double peakMb = 0;
    double seconds = 0;
};

ChildRun RunAutoplay(int levels) {
    ChildRun run;
    // A new empty data folder per run: saved progress from an earlier run would start at another level.
    bench::TempFolder folder("memory");
    const std::string& dataDir = folder.Path();
    if (dataDir.empty()) {
        run.error = "no temporary folder";
        return run;
    }
    std::vector<std::string> argv = {
        TRAILTOWN_EXE, "--headless", "--autoplay", "--levels", "1-" + std::to_string(levels),
        "--data-dir",  dataDir};
    bench::ChildRun child = bench::RunChild(argv);
    if (!child.started) {
        run.error = "could not start or wait for " + argv[0];
    } else if (!child.exitedZero) {
        // Exit 1 means a level was not won: the run did not play what it was asked to.
        run.error = "trailtown --autoplay --levels 1-" + std::to_string(levels) + " failed (status " +
                    std::to_string(child.status) + ")";
    } else {
        run.ok = true;
        run.peakMb = static_cast<double>(child.usage.ru_maxrss) * 1024.0 / 1e6;  // Linux gives KiB
        run.seconds = child.seconds;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return run;
}

void BM_PeakMemoryAutoplay(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    ChildRun last;
    for (auto _ : state) {
        last = RunAutoplay(levels);
        if (!last.ok) {
            state.SkipWithError(last.error.c_str());
            return;
        }
        state.SetIterationTime(last.seconds);
    }
    state.counters["peakMB"] = last.peakMb;
    state.counters["levels"] = levels;
    state.counters["secondsPerLevel"] = last.seconds / levels;
}

// One run per repetition: the peak of one run is already steady to a few hundred kB.
BENCHMARK(BM_PeakMemoryAutoplay)
    ->Arg(5)
    ->Arg(20)
    ->Arg(40)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
