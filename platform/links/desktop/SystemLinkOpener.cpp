/*
 * Starts the program with the link and returns without waiting for it to end. True therefore means
 * only that the child was started; its exit status is collected on a detached thread and dropped.
 */
#include "platform/links/desktop/SystemLinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace platform::links {

bool SystemLinkOpener::Open(const std::string& url, std::string* error) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        if (error) *error = "cannot prepare the child process";
        return false;
    }
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv as separate strings: the link is one argument whatever it holds.
    std::string program = program_, link = url;
    std::vector<char*> argv = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is made from r, not errno.
    int r = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (r != 0) {
        if (error) *error = "cannot start " + program_ + " (" + std::strerror(r) + ")";
        return false;
    }
    // The pid is captured by value because the thread outlives this call.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait (EINTR); it is then repeated so the child still gets
        // reaped.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace platform::links
