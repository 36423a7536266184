// The values a shared-preferences file holds, as Android types them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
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

// One key looked up in a preferences store.
struct PreferenceLookup {
    std::optional<PreferenceValue> value;  // empty: not stored
    std::string error;                     // the store could not be read
};

}  // namespace platform::android
