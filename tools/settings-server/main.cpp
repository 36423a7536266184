// settings-server: answers the SDK's app-settings request from a JSON file of apps, optionally with a
// forced status, a delay or a broken body, for development and tests.
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/settings-server/AppCatalog.h"
#include "tools/settings-server/ServerOptions.h"

namespace {

using settings_server::BrokenBody;

std::mutex outputMutex;

// Tests read these lines from the pipe, so each one is flushed at once.
void PrintLine(const std::string& line) {
    std::lock_guard lock(outputMutex);
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Answer(const settings_server::ServerOptions& options, const settings_server::AppCatalog& catalog,
            const httplib::Request& request, httplib::Response& response) {
    PrintLine("GET " + request.target);
    // The answer is public and the request carries no credentials: any page may read it, errors too,
    // so a browser build sees a 404 as a 404 rather than as a network failure.
    if (options.cors) response.set_header("Access-Control-Allow-Origin", "*");
    if (options.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));

    if (options.forcedStatus) {
        response.status = *options.forcedStatus;
        response.set_content("{\"error\":\"status forced by --status\"}", "application/json");
        return;
    }
    switch (options.brokenBody) {
        case BrokenBody::InvalidJson:
            response.set_content("{\"data\": {\"maxISAdUI\": \"trunc", "application/json");
            return;
        case BrokenBody::NoData:
            response.set_content("{\"result\":\"ok\"}", "application/json");
            return;
        case BrokenBody::Empty:
            response.set_content("", "application/json");
            return;
        case BrokenBody::None:
            break;
    }
    if (!request.has_param("platform") || !request.has_param("bundleId")) {
        response.status = 400;
        response.set_content("{\"error\":\"platform and bundleId are required\"}", "application/json");
        return;
    }
    std::optional<std::string> body =
        catalog.Answer(request.get_param_value("platform"), request.get_param_value("bundleId"));
    if (!body) {
        response.status = 404;
        response.set_content("{\"error\":\"unknown app\"}", "application/json");
        return;
    }
    response.set_content(*body, "application/json");
}

}  // namespace

int main(int argc, char** argv) {
    // A reader that went away must not kill the server.
    std::signal(SIGPIPE, SIG_IGN);

    settings_server::ServerOptions options;
    std::string error;
    if (!settings_server::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), options,
                                             error)) {
        std::fprintf(stderr, "settings-server: %s\n%s", error.c_str(), settings_server::USAGE);
        return 2;
    }
    if (options.help) {
        std::fputs(settings_server::USAGE, stdout);
        return 0;
    }
    settings_server::AppCatalog catalog;
    if (!catalog.Load(options.appsFile, error)) {
        std::fprintf(stderr, "settings-server: %s\n", error.c_str());
        return 1;
    }

    httplib::Server server;
    server.Get("/appInfo/mobileClient", [&](const httplib::Request& request, httplib::Response& response) {
        Answer(options, catalog, request, response);
    });

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.host);
        if (port < 0) {
            std::fprintf(stderr, "settings-server: cannot listen on %s\n", options.host.c_str());
            return 1;
        }
    } else if (!server.bind_to_port(options.host, port)) {
        std::fprintf(stderr, "settings-server: cannot listen on %s:%d\n", options.host.c_str(), port);
        return 1;
    }
    PrintLine("listening on " + options.host + ":" + std::to_string(port));
    return server.listen_after_bind() ? 0 : 1;
}
