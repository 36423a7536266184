// Stand-in for the Android Java bridge: the default shared preferences (an Android-format XML file)
// and android.os.Build.MANUFACTURER, both from settings. It does not provide the host activity or
// general Java calls. Any thread.
#pragma once

#include <filesystem>
#include <string>

#include "platform/android/SharedPreferences.h"

namespace platform::android {

struct AndroidBridgeSettings {
    std::filesystem::path sharedPreferencesFile;  // empty: nothing stored
    std::string manufacturer = "unknown";         // Android's value when the vendor set none
};

class AndroidBridge {
public:
    static void Configure(AndroidBridgeSettings settings);
    static AndroidBridgeSettings Settings();

    // PreferenceManager.getDefaultSharedPreferences(activity)
    static SharedPreferences GetDefaultSharedPreferences();
    // android.os.Build.MANUFACTURER
    static std::string GetDeviceManufacturer();
};

}  // namespace platform::android
