// The HTTP client on libcurl, loaded when the first request is sent; when it cannot be, every request
// fails with a transport error saying why. Threaded, one worker thread, started by the first request,
// loads the library and carries every request, and Poll() only hands over what has ended. Polled, no
// thread is started: Poll() loads the library at the first request and moves the transfers on without
// waiting (curl's multi interface), so a build without threads carries requests as the threaded one does.
#pragma once

#include <memory>
#include <string>

#include "engine/core/ThreadingMode.h"
#include "platform/http/HttpClient.h"

namespace platform::http {

class CurlHttpClient final : public HttpClient {
public:
    // Debian's soname. Named by tests of the path where it is missing or unusable; the build that links
    // libcurl ignores it.
    static constexpr const char* CURL_LIBRARY = "libcurl.so.4";

    explicit CurlHttpClient(std::string curlLibrary = CURL_LIBRARY,
                            engine::ThreadingMode threading = engine::ProgramThreadingMode());
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void SetTimeout(std::chrono::milliseconds timeout) override;
    std::chrono::milliseconds Timeout() const override;
    void SetTrustedCaFile(std::string path) override;
    void Get(std::string url, CancellationToken cancellationToken, Handler done) override;
    void Poll() override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform::http
