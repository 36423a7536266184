// Parser for Android's shared-preferences XML files:
//   <map><string name="k">text</string><int name="k" value="1"/><boolean name="k" value="true"/>
//        <long .../><float .../><set name="k"><string>a</string></set><null name="k"/></map>
#pragma once

#include <string>
#include <string_view>

#include "platform/android/PreferenceValue.h"

namespace platform::android {

struct PreferencesParseResult {
    PreferenceMap values;  // empty when error is set
    std::string error;     // "line N: ..." for text that is not a preferences file

    bool Ok() const { return error.empty(); }
};

// Any bytes: a file that is not well-formed XML, has a DOCTYPE, or nests elements more than a few
// levels deep is an error; an entry of an unknown type or with an unreadable value is an
// InvalidPreference. The text is streamed, so memory grows with the values, not the file.
PreferencesParseResult ParsePreferencesXml(std::string_view xml);

}  // namespace platform::android
