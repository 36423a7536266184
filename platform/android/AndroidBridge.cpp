/*
 * Keeps one settings object for the whole process behind a mutex: Configure replaces it whole, and
 * the getters work on a copy.
 */
#include "platform/android/AndroidBridge.h"

#include <mutex>

namespace platform::android {
namespace {

struct BridgeState {
    std::mutex mutex;
    AndroidBridgeSettings settings;
};

// Built on first use, which the language makes safe when several threads arrive together.
BridgeState& State() {
    static BridgeState state;
    return state;
}

}  // namespace

void AndroidBridge::Configure(AndroidBridgeSettings settings) {
    std::lock_guard lock(State().mutex);
    State().settings = std::move(settings);
}

AndroidBridgeSettings AndroidBridge::Settings() {
    std::lock_guard lock(State().mutex);
    return State().settings;
}

// Settings() has released the lock by the time the preferences object is built.
SharedPreferences AndroidBridge::GetDefaultSharedPreferences() {
    return SharedPreferences(Settings().sharedPreferencesFile);
}

std::string AndroidBridge::GetDeviceManufacturer() {
    return Settings().manufacturer;
}

}  // namespace platform::android
