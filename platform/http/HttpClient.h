// HTTP GET requests, as the SDK sends them. The program installs the client (the desktop's runs on
// libcurl); until it does, every request fails with a transport error saying so. A client may carry any
// number of requests at once; what it does between polls (a worker thread, or nothing) is its own, but
// answers come back only through Poll(), on the polling thread: the main thread's code sees them at a
// poll, threaded or not.
// Only http and https; redirects are followed, but one that starts on https stays on https.
// Bodies are capped at MAX_BODY_BYTES.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/CancellationToken.h"

namespace platform::http {

enum class HttpError { None, Transport, Timeout, Cancelled };

struct HttpResult {
    HttpError error = HttpError::None;
    std::string errorMessage;  // why the request failed; never holds the address
    long statusCode = 0;       // set when error is None
    std::string body;

    bool Succeeded() const { return error == HttpError::None; }
};

class HttpClient {
public:
    using Handler = std::function<void(HttpResult)>;

    // A longer answer ends the request as a transport error instead of filling memory; the one
    // answer the SDK asks for is about a kilobyte.
    static constexpr std::size_t MAX_BODY_BYTES = 1 << 20;

    // Requests still running end as cancelled; their handlers run, on the destroying thread, before
    // the destructor returns.
    virtual ~HttpClient() = default;

    // Whole-request time-out for requests sent from now on.
    virtual void SetTimeout(std::chrono::milliseconds timeout) = 0;
    virtual std::chrono::milliseconds Timeout() const = 0;

    // Tests only: trust no certificate authority but the ones in this PEM file, for requests sent from
    // now on. Empty (the default) is the system's store. Certificates are checked either way.
    virtual void SetTrustedCaFile(std::string path) = 0;

    // Any thread. `done` runs exactly once, inside a later Poll() (never inside Get), with the answer
    // whatever its status, or with the transport error, the time-out or the cancellation.
    virtual void Get(std::string url, CancellationToken cancellationToken, Handler done) = 0;

    // Main thread, once a frame; never waits. Moves the requests on where the client has no thread of its
    // own, then runs the handlers of the requests that have ended, in the order they ended.
    virtual void Poll() = 0;
};

// Main thread. Null puts back the client that fails every request.
void InstallClient(std::shared_ptr<HttpClient> client);
std::shared_ptr<HttpClient> InstalledClient();

}  // namespace platform::http
