#include "platform/android/xmlfile/SharedPreferences.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <unistd.h>

#include "engine/core/BoundedRead.h"
#include "platform/android/xmlfile/PreferencesXmlWriter.h"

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

namespace {

// Writes, flushes to the disk and closes; false with errno set on any failure.
bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
              ::fsync(::fileno(out)) == 0;
    int saved = errno;
    ok = std::fclose(out) == 0 && ok;
    if (!ok && saved) errno = saved;
    return ok;
}

}  // namespace

std::string SharedPreferences::Put(const PreferenceMap& values) const {
    if (file_.empty()) return "no preferences file to write to";
    PreferencesParseResult all = ReadAll();
    if (!all.Ok()) return "not written: " + all.error;
    for (const auto& [key, value] : values)
        all.values.insert_or_assign(key, value);
    PreferencesXmlText text = WritePreferencesXml(all.values);
    if (!text.Ok()) return file_.string() + ": not written: " + text.error;
    if (text.xml.size() > MAX_FILE_BYTES)
        return file_.string() + ": not written: it would grow past " + std::to_string(MAX_FILE_BYTES) +
               " bytes";

    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temp = file_;
    temp += ".tmp-" + std::to_string(::getpid());
    if (!WriteWhole(temp, text.xml)) {
        std::string error = temp.string() + ": " + std::strerror(errno);
        std::filesystem::remove(temp, ec);
        return error;
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return file_.string() + ": cannot replace it: " + ec.message();
    }
    return {};
}

}  // namespace platform::android
