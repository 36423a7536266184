// The Android platform as the publisher SDK calls it: one value of the default shared preferences
// (where consent-management platforms store the TCF consent) and android.os.Build.MANUFACTURER. A
// device's Java bridge could sit behind it; XmlFileAndroidBridge is this project's. Any thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/android/PreferenceValue.h"

namespace platform::android {

class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // PreferenceManager.getDefaultSharedPreferences(activity), one key: read again on every call,
    // because other programs may rewrite the preferences at any time. Never throws.
    virtual PreferenceLookup FindDefaultSharedPreference(std::string_view key) const = 0;
    // android.os.Build.MANUFACTURER
    virtual std::string DeviceManufacturer() const = 0;
};

}  // namespace platform::android
