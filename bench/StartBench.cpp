// Cold start to the first frame: `trailtown --headless --frames 1` as a whole process (load, first
// scene, one frame, exit), against starting a do-nothing SDL program in the same run. The same
// do-nothing program linked against every library trailtown links (the ones loaded at start; those it
// opens on first use are not) shows how much of the start is the dynamic loader and the libraries' own
// start-up, before any of the game's code.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program with its output discarded; the wall time from spawn to exit, or a negative value.
double RunSeconds(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    static std::string dir = [] {
        char pattern[] = "/tmp/trailtown-start-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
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
