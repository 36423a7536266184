// Parser for Android's shared-preferences XML files:
//   <map><string name="k">text</string><int name="k" value="1"/><boolean name="k" value="true"/>
//        <long .../><float .../><set name="k"><string>a</string></set><null name="k"/></map>
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::android {

struct StringSet {
    std::vector<std::string> items;
    bool operator==(const StringSet&) const = default;
};

// An entry whose value could not be read (for example <int value="abc"/>); the others still count.
struct InvalidPreference {
    std::string reason;
    bool operator==(const InvalidPreference&) const = default;
};

// std::monostate is a stored null (<null name="k"/>).
using PreferenceValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, bool,
                                     StringSet, InvalidPreference>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

struct PreferencesParseResult {
    PreferenceMap values;  // empty when error is set
    std::string error;     // "line N: ..." for text that is not a preferences file

    bool Ok() const { return error.empty(); }
};

PreferencesParseResult ParsePreferencesXml(std::string_view xml);

}  // namespace platform::android
