// A shared-preferences file in Android's XML format. Every read goes to the file again, because
// other programs (consent-management platforms) may rewrite it at any time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/android/xmlfile/PreferencesXml.h"

namespace platform::android {

class SharedPreferences {
public:
    // The largest file read. A device's default preferences hold the consent strings (a few KB) and
    // whatever else the apps store there.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // An empty path means no file: everything reads as absent.
    explicit SharedPreferences(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& File() const { return file_; }

    // A missing file is an empty, readable set (as on a device where nothing was stored yet); a file
    // that cannot be read or parsed gives an error naming it, and no values.
    PreferencesParseResult ReadAll() const;

    // A value not stored, or an error when the file cannot be read.
    using Lookup = PreferenceLookup;
    Lookup Find(std::string_view key) const;

    // Sets the given keys and keeps every other one, as Editor.commit() does: the new file is written
    // beside the old one and renamed over it, so a reader sees the old file or the new one, whole.
    // Refuses (and changes nothing) when the file cannot be read, holds an entry it cannot read back,
    // or would grow past MAX_FILE_BYTES; the error names the file.
    std::string Put(const PreferenceMap& values) const;

private:
    std::filesystem::path file_;
};

}  // namespace platform::android
