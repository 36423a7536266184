#include "platform/android/SharedPreferences.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform::android {

PreferencesParseResult SharedPreferences::ReadAll() const {
    PreferencesParseResult result;
    if (file_.empty()) return result;

    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file_.c_str(), "rb"), &std::fclose);
    if (!in) {
        if (errno == ENOENT) return result;
        result.error = file_.string() + ": " + std::strerror(errno);
        return result;
    }
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0)
        text.append(buffer, n);
    if (std::ferror(in.get())) {
        result.error = file_.string() + ": cannot be read";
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
