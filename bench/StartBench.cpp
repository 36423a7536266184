// Cold start to the first frame: `trailtown --headless --frames 1` as a whole process (load, first
// scene, one frame, exit), against starting a do-nothing SDL program in the same run. The same
// do-nothing program linked against every library trailtown links (the ones loaded at start; those it
// opens on first use are not) shows how much of the start is the dynamic loader and the libraries' own
// start-up, before any of the game's code.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace {

// The wall time from spawn to exit, or a negative value when the program did not start or failed.
double RunSeconds(const std::vector<std::string>& argv) {
    bench::ChildRun run = bench::RunChild(argv);
    return run.exitedZero ? run.seconds : -1;
}

void Run(benchmark::State& state, const std::vector<std::string>& argv) {
    if (RunSeconds(argv) < 0) {  // also warms the file cache: both are measured warm
        state.SkipWithError(("could not run " + argv[0]).c_str());
        return;
    }
    for (auto _ : state) {
        double s = RunSeconds(argv);
        if (s < 0) {
            state.SkipWithError(("failed: " + argv[0]).c_str());
            break;
        }
        state.SetIterationTime(s);
    }
}

std::string DataDir() {
    static bench::TempFolder folder("start");
    return folder.Path();
}

void BM_StartSdlBaseline(benchmark::State& state) {
    Run(state, {SDL_BASELINE_EXE});
}

void BM_StartLinkedBaseline(benchmark::State& state) {
    Run(state, {LINKED_BASELINE_EXE});
}

void BM_StartToFirstFrame(benchmark::State& state) {
    Run(state, {TRAILTOWN_EXE, "--headless", "--frames", "1", "--data-dir", DataDir()});
}

BENCHMARK(BM_StartSdlBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StartLinkedBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
