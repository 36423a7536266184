// The SDK's one shared HTTP client and its JSON body decoder.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "sdk/core/AppSettingsData.h"
#include "platform/http/CancellationToken.h"
#include "platform/http/HttpClient.h"
#include "sdk/core/MainThreadPoster.h"
#include "sdk/core/UriHelper.h"

namespace Brisko {

class NetworkHelper {
public:
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{100000};

    // Sends a GET for `uri` with the shared client. `onDone` runs once, through `postToMainThread`,
    // with the answer whatever its status, or with the transport error, the time-out or the
    // cancellation.
    static void GetAsync(const Uri& uri, CancellationToken cancellationToken,
                         MainThreadPoster postToMainThread, std::function<void(HttpResult)> onDone);

    // Decodes a JSON body into the record: members matched by name, missing or null ones left empty,
    // unknown ones ignored. False with `error` set for text that is not a JSON object or a member of
    // the wrong type.
    static bool DeserializeJsonContent(std::string_view content, AppSettingsData& result, std::string& error);

    // The shared client's request time-out (100 seconds unless changed; tests shorten it).
    static void SetTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds Timeout();
    // Tests only: the shared client trusts the authorities in this PEM file alone (empty: the system's).
    static void SetTrustedCaFile(std::string path);

private:
    static HttpClient& _httpClient();
};

}  // namespace Brisko
