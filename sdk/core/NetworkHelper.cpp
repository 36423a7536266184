/*
 * Passes requests, settings and polling to the installed HTTP client, which is looked up anew on
 * each call, and wraps a request's completion so that it continues through the caller's poster.
 */
#include "sdk/core/NetworkHelper.h"

#include <cassert>
#include <utility>

namespace Brisko {

std::shared_ptr<platform::http::HttpClient> NetworkHelper::_httpClient() {
    return platform::http::InstalledClient();
}

void NetworkHelper::GetAsync(const Uri& uri, CancellationToken cancellationToken,
                             MainThreadPoster postToMainThread, std::function<void(HttpResult)> onDone) {
    // With NDEBUG defined this check disappears, and a missing poster makes onDone run directly
    // inside the client's callback.
    assert(postToMainThread && "GetAsync needs a way back to the main thread");
    _httpClient()->Get(uri.ToString(), std::move(cancellationToken),
                       [post = std::move(postToMainThread), onDone = std::move(onDone)](HttpResult result) {
                           if (!onDone) return;
                           // The enclosing lambda is const, so onDone is copied; mutable lets the
                           // result be moved out, which is why resume may run only once.
                           auto resume = [onDone, result = std::move(result)]() mutable {
                               onDone(std::move(result));
                           };
                           if (post) {
                               post(std::move(resume));
                           } else {
                               resume();
                           }
                       });
}

void NetworkHelper::SetTimeout(std::chrono::milliseconds timeout) {
    _httpClient()->SetTimeout(timeout);
}

void NetworkHelper::SetTrustedCaFile(std::string path) {
    _httpClient()->SetTrustedCaFile(std::move(path));
}

std::chrono::milliseconds NetworkHelper::Timeout() {
    return _httpClient()->Timeout();
}

void NetworkHelper::Poll() {
    _httpClient()->Poll();
}

}  // namespace Brisko
