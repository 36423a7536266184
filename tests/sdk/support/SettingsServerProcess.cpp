/*
 * Forks and execs the server with its stdout on a pipe, then reads that pipe a line at a time. The
 * first line yields the port, and later ones are handed out as request targets. Both kinds come
 * through ReadLine, which keeps bytes past the line's end in buffered_ for the next call, so lines
 * are consumed strictly in printed order. The port and the request lines mean something only after
 * Start has returned true.
 */
#include "tests/sdk/support/SettingsServerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace sdk_test {

bool SettingsServerProcess::Start(const std::vector<std::string>& args, std::string& error) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = "pipe failed";
        return false;
    }
    std::vector<std::string> argv{TRAILTOWN_SETTINGS_SERVER, "--port", "0"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& arg : argv)
        raw.push_back(arg.data());
    // execve needs a null-terminated array. The pointers refer to the strings in argv, so argv
    // must not change after this.
    raw.push_back(nullptr);

    // fork and exec rather than posix_spawn, to tie the server's life to this process: a test that
    // crashes (or is stopped by a sanitizer) must not leave a server holding CTest's output open.
    pid_t parent = getpid();
    // Tells a failed exec from a successful one: a successful exec closes the child's write end,
    // so the parent reads end of file, while a failed one sends errno through it.
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        error = "pipe failed";
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would ever come; the
        // changed parent id reveals that.
        if (getppid() != parent) _exit(127);
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execve(raw[0], raw.data(), environ);
        int code = errno;
        ssize_t ignored = write(errorPipe[1], &code, sizeof code);
        (void)ignored;
        _exit(127);
    }
    // The parent must drop its own write ends, or the read below would never see end of file after
    // a successful exec.
    close(errorPipe[1]);
    close(pipeFds[1]);
    output_ = pipeFds[0];
    int rc = pid_ < 0 ? errno : 0;
    if (pid_ > 0 && read(errorPipe[0], &rc, sizeof rc) != sizeof rc) rc = 0;  // closed by exec: started
    close(errorPipe[0]);
    if (rc != 0) {
        // Reaps the child that could not exec, so it does not stay a zombie. With pid_ back at -1,
        // Stop sends no signal and only closes output_.
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        pid_ = -1;
        error = std::string("cannot start settings-server: ") + std::strerror(rc);
        return false;
    }
    std::optional<std::string> line = ReadLine(std::chrono::seconds(5));
    const std::string prefix = "listening on 127.0.0.1:";
    if (!line || line->rfind(prefix, 0) != 0) {
        error = "settings-server did not come up" + (line ? ": " + *line : std::string());
        Stop();
        return false;
    }
    port_ = std::stoi(line->substr(prefix.size()));
    return true;
}

// Both members go back to -1, so a repeated call, such as the destructor's after a failed Start,
// does nothing. waitpid blocks until the server has exited.
void SettingsServerProcess::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    if (output_ >= 0) {
        close(output_);
        output_ = -1;
    }
}

// A line that does not begin with "GET " is used up and gives nullopt, just as a timeout does.
std::optional<std::string> SettingsServerProcess::NextRequestTarget(std::chrono::milliseconds bound) {
    std::optional<std::string> line = ReadLine(bound);
    if (!line || line->rfind("GET ", 0) != 0) return std::nullopt;
    return line->substr(4);
}

// The deadline is fixed once, so output arriving in small pieces cannot stretch the wait. If one
// read brings "a\nb", "a" is returned and "b" stays buffered until its newline arrives.
std::optional<std::string> SettingsServerProcess::ReadLine(std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (std::size_t end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0 || output_ < 0) return std::nullopt;
        pollfd fd{output_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char chunk[512];
        ssize_t n = read(output_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
}

int UnusedLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname then reads back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace sdk_test
