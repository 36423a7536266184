// Android's shared-preferences XML for a set of values, the form PreferencesXml reads.
#pragma once

#include <string>

#include "platform/android/PreferenceValue.h"

namespace platform::android {

struct PreferencesXmlText {
    std::string xml;    // empty when error is set
    std::string error;  // a value the format cannot hold, named by its key
    bool Ok() const { return error.empty(); }
};

// An InvalidPreference, text that is not UTF-8 or holds control characters XML 1.0 cannot carry is
// an error: writing it would make the whole file unreadable or change the value.
PreferencesXmlText WritePreferencesXml(const PreferenceMap& values);

}  // namespace platform::android
