// HTTP GET client on libcurl: one worker thread carries any number of requests at once. libcurl is loaded
// by that thread, on first use; when it cannot be, every request fails with a transport error saying why.
// Only http and https; redirects are followed, but one that starts on https stays on https. Completion
// handlers run on the worker thread.
// Bodies are capped at MAX_BODY_BYTES.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/CancellationToken.h"

namespace Brisko {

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

    // Debian's soname. Named by tests of the path where it is missing or unusable; the build that links
    // libcurl ignores it.
    static constexpr const char* CURL_LIBRARY = "libcurl.so.4";

    explicit HttpClient(std::string curlLibrary = CURL_LIBRARY);
    // Requests still running end as cancelled; their handlers run before this returns.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Whole-request time-out for requests sent from now on.
    void SetTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds Timeout() const;

    // Tests only: trust no certificate authority but the ones in this PEM file, for requests sent from
    // now on. Empty (the default) is the system's store. Certificates are checked either way.
    void SetTrustedCaFile(std::string path);

    // `done` runs exactly once, on the worker thread, with the answer whatever its status, or with
    // the transport error, the time-out or the cancellation.
    void Get(std::string url, CancellationToken cancellationToken, Handler done);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace Brisko
