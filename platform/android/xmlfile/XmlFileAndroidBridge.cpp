#include "platform/android/xmlfile/XmlFileAndroidBridge.h"

#include <mutex>

namespace platform::android {

SharedPreferences XmlFileAndroidBridge::GetDefaultSharedPreferences() const {
    return SharedPreferences(settings_.sharedPreferencesFile);
}

PreferenceLookup XmlFileAndroidBridge::FindDefaultSharedPreference(std::string_view key) const {
    return GetDefaultSharedPreferences().Find(key);
}

std::string XmlFileAndroidBridge::PutDefaultSharedPreferences(const PreferenceMap& values) {
    std::lock_guard lock(writing_);
    return GetDefaultSharedPreferences().Put(values);
}

std::string XmlFileAndroidBridge::DeviceManufacturer() const {
    return settings_.manufacturer;
}

}  // namespace platform::android
