// Writing to a shared-preferences store, as SharedPreferences.Editor.commit() does on Android: the
// given keys are set, every other key keeps its value. What consent-management platforms use.
#pragma once

#include <string>

#include "platform/android/PreferenceValue.h"

namespace platform::android {

class PreferencesWriter {
public:
    virtual ~PreferencesWriter() = default;

    // All or nothing: on an error (returned, naming the store) nothing was changed. Never throws.
    virtual std::string PutDefaultSharedPreferences(const PreferenceMap& values) = 0;
};

}  // namespace platform::android
