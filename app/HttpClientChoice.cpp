/*
 * Hands the platform's HTTP layer one shared client built on libcurl.
 */
#include "app/HttpClientChoice.h"

#include <memory>

#include "platform/http/curl/CurlHttpClient.h"

namespace trailtown {

void InstallHttpClient() {
    platform::http::InstallClient(std::make_shared<platform::http::CurlHttpClient>());
}

}  // namespace trailtown
