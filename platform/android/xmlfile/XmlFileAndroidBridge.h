// Stand-in for the Android Java bridge: the default shared preferences are an Android-format XML
// file and the manufacturer a setting, both fixed when it is made. It does not provide the host
// activity or general Java calls. Any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/android/AndroidBridge.h"
#include "platform/android/xmlfile/SharedPreferences.h"

namespace platform::android {

struct AndroidBridgeSettings {
    std::filesystem::path sharedPreferencesFile{};  // empty: nothing stored
    std::string manufacturer = "unknown";           // Android's value when the vendor set none
};

class XmlFileAndroidBridge : public AndroidBridge {
public:
    explicit XmlFileAndroidBridge(AndroidBridgeSettings settings = {}) : settings_(std::move(settings)) {}

    const AndroidBridgeSettings& Settings() const { return settings_; }
    SharedPreferences GetDefaultSharedPreferences() const;

    PreferenceLookup FindDefaultSharedPreference(std::string_view key) const override;
    std::string DeviceManufacturer() const override;

private:
    const AndroidBridgeSettings settings_;
};

}  // namespace platform::android
