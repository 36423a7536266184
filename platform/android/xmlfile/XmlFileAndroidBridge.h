// Stand-in for the Android Java bridge: the default shared preferences are an Android-format XML
// file and the manufacturer a setting, both fixed when it is made. It does not provide the host
// activity or general Java calls. Any thread; writers in one process take turns.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/android/AndroidBridge.h"
#include "platform/android/PreferencesWriter.h"
#include "platform/android/xmlfile/SharedPreferences.h"

namespace platform::android {

struct AndroidBridgeSettings {
    std::filesystem::path sharedPreferencesFile{};  // empty: nothing stored
    std::string manufacturer = "unknown";           // Android's value when the vendor set none
};

class XmlFileAndroidBridge : public AndroidBridge, public PreferencesWriter {
public:
    explicit XmlFileAndroidBridge(AndroidBridgeSettings settings = {}) : settings_(std::move(settings)) {}

    const AndroidBridgeSettings& Settings() const { return settings_; }
    SharedPreferences GetDefaultSharedPreferences() const;

    PreferenceLookup FindDefaultSharedPreference(std::string_view key) const override;
    std::string DeviceManufacturer() const override;
    // Into the same file (SharedPreferences::Put).
    std::string PutDefaultSharedPreferences(const PreferenceMap& values) override;

private:
    const AndroidBridgeSettings settings_;
    std::mutex writing_;
};

}  // namespace platform::android
