// Addresses the SDK talks to. The settings server's base address is a build setting that the program
// may replace at run time (for example from a command-line switch).
#pragma once

#include <string>
#include <string_view>

namespace Brisko {

class HalcyraConstants {
public:
    static constexpr std::string_view APP_SETTINGS_PATH = "appInfo/mobileClient";

    // The base address in use: the build setting unless replaced.
    static std::string SettingsServerBaseUrl();
    // Replaces the base address; an empty text restores the build setting. Any thread.
    static void SetSettingsServerBaseUrl(std::string baseUrl);

    // The base address followed by "/appInfo/mobileClient".
    static std::string APP_SETTINGS_URL();
};

}  // namespace Brisko
