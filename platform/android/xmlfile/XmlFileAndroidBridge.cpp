#include "platform/android/xmlfile/XmlFileAndroidBridge.h"

namespace platform::android {

SharedPreferences XmlFileAndroidBridge::GetDefaultSharedPreferences() const {
    return SharedPreferences(settings_.sharedPreferencesFile);
}

PreferenceLookup XmlFileAndroidBridge::FindDefaultSharedPreference(std::string_view key) const {
    return GetDefaultSharedPreferences().Find(key);
}

std::string XmlFileAndroidBridge::DeviceManufacturer() const {
    return settings_.manufacturer;
}

}  // namespace platform::android
