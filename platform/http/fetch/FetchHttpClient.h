// The browser's HTTP client: emscripten's fetch (XMLHttpRequest underneath). No thread: the browser
// carries the requests, its callbacks only queue their ends, and Poll() hands them over. The browser
// follows redirects, checks certificates against its own store and blocks http from an https page;
// the page's origin decides what another origin may answer (CORS).
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/http/HttpClient.h"

struct emscripten_fetch_t;

namespace platform::http {

struct FetchCallbacks;

class FetchHttpClient final : public HttpClient {
public:
    FetchHttpClient();
    ~FetchHttpClient() override;

    void SetTimeout(std::chrono::milliseconds timeout) override { timeout_ = timeout; }
    std::chrono::milliseconds Timeout() const override { return timeout_; }
    // The browser's certificate store is the only one.
    void SetTrustedCaFile(std::string) override {}
    void Get(std::string url, CancellationToken cancellationToken, Handler done) override;
    void Poll() override;

    struct Request;

private:
    friend struct FetchCallbacks;
    void End(std::uint64_t id, HttpResult result);

    std::chrono::milliseconds timeout_{100000};
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<Request>> running_;
    struct Ended {
        Handler done;
        HttpResult result;
    };
    std::deque<Ended> ended_;
    // The callbacks find the client through this, and find nothing once it is gone.
    std::shared_ptr<FetchHttpClient*> self_;
};

}  // namespace platform::http
