/*
 * Builds the settings server's addresses from a base text that can be swapped while other threads
 * read it. The base and its mutex sit in one function-local object; readers get a copy made under
 * the lock, so APP_SETTINGS_URL edits its text without holding it.
 */
#include "sdk/core/HalcyraConstants.h"

#include <mutex>

#include "sdk/core/BuildSettings.h"

namespace Brisko {
namespace {

struct BaseUrlState {
    std::mutex mutex;
    std::string replaced;
};

BaseUrlState& State() {
    static BaseUrlState state;
    return state;
}

}  // namespace

std::string HalcyraConstants::SettingsServerBaseUrl() {
    std::lock_guard lock(State().mutex);
    return State().replaced.empty() ? std::string(BRISKO_BUILD_SETTINGS_SERVER_URL) : State().replaced;
}

void HalcyraConstants::SetSettingsServerBaseUrl(std::string baseUrl) {
    std::lock_guard lock(State().mutex);
    State().replaced = std::move(baseUrl);
}

std::string HalcyraConstants::APP_SETTINGS_URL() {
    std::string url = SettingsServerBaseUrl();
    // One "/" between base and path, whether or not the base ends with one.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    // A base of "host//" gives "host/appInfo/mobileClient".
    url += "/";
    url += APP_SETTINGS_PATH;
    return url;
}

}  // namespace Brisko
