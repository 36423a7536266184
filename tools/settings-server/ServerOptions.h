// Command line of the settings server.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace settings_server {

enum class BrokenBody { None, InvalidJson, NoData, Empty };

struct ServerOptions {
    std::string appsFile;
    std::string host = "127.0.0.1";
    int port = 8080;                  // 0: any free port
    std::optional<int> forcedStatus;  // answer every request with this status
    int delayMs = 0;                  // wait before answering
    BrokenBody brokenBody = BrokenBody::None;
    bool cors = true;  // let a page from any origin read the answers (the browser build)
    bool help = false;
};

// Fills `options`, or returns false with `error` set.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error);

extern const char* const USAGE;

}  // namespace settings_server
