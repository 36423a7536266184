/*
 * Reads two consent values from Android's default shared preferences and turns whatever type was
 * stored into the one the caller wants. Both public readers fetch through Read on each call; the
 * GDPR flag then goes through AsInt, while the consent string is taken only if it was stored as
 * text. A failed lookup or an unusable value logs a warning and gives the default, and a missing
 * value gives the default silently.
 */
#include "sdk/privacy/HalcyraPrivacy.h"

#include <charconv>
#include <limits>
#include <memory>
#include <optional>
#include <variant>

#include "platform/android/AndroidBridge.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/VendorSdks.h"

namespace Brisko {
namespace {

namespace android = platform::android;

// Failing here would abort start-up on the mediation SDK's thread: warn and use the default instead.
void WarnUnreadable(std::string_view key, const std::string& reason, std::string_view fallback) {
    HalcyraLogger::Warn("Could not read " + std::string(key) + " (" + reason + "); using " +
                        std::string(fallback) + ".");
}

// Nullopt means either that there is no bridge, which is silent, or that the lookup failed, which
// has already been logged here; callers just return their default and must not warn again.
std::optional<android::PreferenceValue> Read(std::string_view key, std::string_view fallback) {
    std::shared_ptr<android::AndroidBridge> bridge = Vendors::Android();
    if (!bridge) return std::nullopt;
    android::PreferenceLookup lookup = bridge->FindDefaultSharedPreference(key);
    if (!lookup.error.empty()) {
        WarnUnreadable(key, lookup.error, fallback);
        return std::nullopt;
    }
    return lookup.value;
}

std::string Trim(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

// The value as an int, or the reason it is not one.
std::variant<std::int32_t, std::string> AsInt(const android::PreferenceValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (const auto* l = std::get_if<std::int64_t>(&value)) {
        // The range is checked before the cast, which would otherwise wrap: a stored 4294967297
        // would read as 1.
        if (*l >= std::numeric_limits<std::int32_t>::min() && *l <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(*l);
        return std::string("the stored long is out of range");
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        std::string text = Trim(*s);
        if (text == "true") return 1;
        if (text == "false") return 0;
        std::int32_t number = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character it cannot use, so the end pointer is checked
        // too: "12x" yields 12 but is refused. Empty and overflowing text is refused as well.
        if (!text.empty() && ec == std::errc() && ptr == text.data() + text.size()) return number;
        return "the stored text \"" + *s + "\" is not a number";
    }
    if (const auto* invalid = std::get_if<android::InvalidPreference>(&value)) return invalid->reason;
    return std::string("the stored value is not a number");
}

}  // namespace

std::int32_t Privacy::IS_GDPR_APPLICABLE() {
    std::optional<android::PreferenceValue> value = Read(GDPR_APPLIES_KEY, "0");
    if (!value || std::holds_alternative<std::monostate>(*value)) return 0;
    auto number = AsInt(*value);
    if (const auto* reason = std::get_if<std::string>(&number)) {
        WarnUnreadable(GDPR_APPLIES_KEY, *reason, "0");
        return 0;
    }
    return std::get<std::int32_t>(number);
}

std::string Privacy::TCString() {
    std::optional<android::PreferenceValue> value = Read(TC_STRING_KEY, "an empty string");
    if (!value || std::holds_alternative<std::monostate>(*value)) return {};
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    const auto* invalid = std::get_if<android::InvalidPreference>(&*value);
    // A number or boolean is not converted to text; it counts as unreadable.
    WarnUnreadable(TC_STRING_KEY, invalid ? invalid->reason : "the stored value is not text",
                   "an empty string");
    return {};
}

}  // namespace Brisko
