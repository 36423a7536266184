/// \file
/// The SDK's one shared HTTP client (the one the program installed, platform/http/HttpClient.h) and its JSON
/// body decoder.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/http/HttpClient.h"
#include "sdk/core/AppSettingsData.h"
#include "sdk/core/CancellationToken.h"
#include "sdk/core/MainThreadPoster.h"
#include "sdk/core/UriHelper.h"

namespace Brisko {

using platform::http::HttpError;
using platform::http::HttpResult;

/// The SDK's use of the installed HTTP client, and the settings answer's decoder.
class NetworkHelper {
public:
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{100000};

    /// Sends a GET for `uri` with the shared client. `onDone` runs once, through `postToMainThread`,
    /// with the answer whatever its status, or with the transport error, the time-out or the
    /// cancellation.
    static void GetAsync(const Uri& uri, CancellationToken cancellationToken,
                         MainThreadPoster postToMainThread, std::function<void(HttpResult)> onDone);

    /// Decodes a JSON body into the record: members matched by name, missing or null ones left empty,
    /// unknown ones ignored. False with `error` set for text that is not a JSON object or a member of
    /// the wrong type.
    static bool DeserializeJsonContent(std::string_view content, AppSettingsData& result, std::string& error);

    /// The shared client's request time-out (100 seconds unless changed; tests shorten it).
    static void SetTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds Timeout();
    /// Tests only: the shared client trusts the authorities in this PEM file alone (empty: the system's).
    static void SetTrustedCaFile(std::string path);

    /// Main thread, once a frame (the dispatcher does it before it drains its queue): the answers that
    /// have come in go to their `postToMainThread`.
    static void Poll();

private:
    static std::shared_ptr<platform::http::HttpClient> _httpClient();
};

}  // namespace Brisko
