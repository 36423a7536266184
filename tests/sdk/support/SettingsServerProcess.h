// Runs the real settings-server program on a free loopback port for one test, and stops it after.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace sdk_test {

class SettingsServerProcess {
public:
    SettingsServerProcess() = default;
    ~SettingsServerProcess() { Stop(); }
    SettingsServerProcess(const SettingsServerProcess&) = delete;
    SettingsServerProcess& operator=(const SettingsServerProcess&) = delete;

    // Starts `settings-server --port 0 <args>` and waits (bounded) for its "listening on" line.
    bool Start(const std::vector<std::string>& args, std::string& error);
    void Stop();

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // The next "GET <target>" line the server printed, without "GET ".
    std::optional<std::string> NextRequestTarget(std::chrono::milliseconds bound = std::chrono::seconds(5));

private:
    std::optional<std::string> ReadLine(std::chrono::milliseconds bound);

    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
    std::string buffered_;
};

// A loopback port that nothing listens on (bound and released again).
int UnusedLoopbackPort();

}  // namespace sdk_test
