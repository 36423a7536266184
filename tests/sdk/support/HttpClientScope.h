// A libcurl client, threaded or polled, as the SDK's shared client for one test; the one installed before
// comes back afterwards.
#pragma once

#include <memory>

#include "engine/core/ThreadingMode.h"
#include "platform/http/curl/CurlHttpClient.h"

namespace sdk_test {

class HttpClientScope {
public:
    explicit HttpClientScope(engine::ThreadingMode mode = engine::ProgramThreadingMode())
        : previous_(platform::http::InstalledClient()) {
        platform::http::InstallClient(std::make_shared<platform::http::CurlHttpClient>(
            platform::http::CurlHttpClient::CURL_LIBRARY, mode));
    }
    ~HttpClientScope() { platform::http::InstallClient(previous_); }
    HttpClientScope(const HttpClientScope&) = delete;
    HttpClientScope& operator=(const HttpClientScope&) = delete;

private:
    std::shared_ptr<platform::http::HttpClient> previous_;
};

}  // namespace sdk_test
