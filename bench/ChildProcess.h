// Running the real program as a child for the benchmarks that time or weigh a whole process.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct ChildRun {
    bool started = false;
    bool exitedZero = false;
    int status = 0;
    rusage usage{};
    double seconds = 0;  // from spawn to exit
};

// Runs argv (argv[0] a path) with its output discarded, and waits for it.
inline ChildRun RunChild(const std::vector<std::string>& argv) {
    ChildRun run;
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
    if (rc != 0) return run;
    run.started = true;
    if (wait4(pid, &run.status, 0, &run.usage) != pid) {
        run.started = false;
        return run;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitedZero = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    return run;
}

}  // namespace bench
