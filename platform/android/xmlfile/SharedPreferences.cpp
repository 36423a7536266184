#include "platform/android/xmlfile/SharedPreferences.h"

#include <cerrno>
#include <cstring>

#include "engine/core/BoundedRead.h"

namespace platform::android {

PreferencesParseResult SharedPreferences::ReadAll() const {
    PreferencesParseResult result;
    if (file_.empty()) return result;

    std::string text, tooLarge;
    switch (engine::ReadFileBounded(file_.string(), MAX_FILE_BYTES, text, &tooLarge)) {
        case engine::ReadOutcome::Ok:
            break;
        case engine::ReadOutcome::CannotOpen:
            if (errno == ENOENT) return result;
            result.error = file_.string() + ": " + std::strerror(errno);
            return result;
        case engine::ReadOutcome::ReadError:
            result.error = file_.string() + ": cannot be read";
            return result;
        case engine::ReadOutcome::TooLarge:
            result.error = std::move(tooLarge);
            return result;
    }
    result = ParsePreferencesXml(text);
    if (!result.Ok()) result.error = file_.string() + ": " + result.error;
    return result;
}

SharedPreferences::Lookup SharedPreferences::Find(std::string_view key) const {
    Lookup lookup;
    PreferencesParseResult all = ReadAll();
    if (!all.Ok()) {
        lookup.error = std::move(all.error);
        return lookup;
    }
    auto it = all.values.find(key);
    if (it != all.values.end()) lookup.value = std::move(it->second);
    return lookup;
}

}  // namespace platform::android
