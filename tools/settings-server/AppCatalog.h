// The apps the settings server knows, read from a JSON file; answers are prepared JSON texts.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace settings_server {

class AppCatalog {
public:
    // The largest catalogue read; the repository's is under 2 KB.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // Returns false with `error` naming the file and the entry for a missing or malformed file.
    bool Load(const std::string& file, std::string& error);

    // The answer body {"data": ...} for this platform ("android", "ios", "amazon") and bundle id.
    std::optional<std::string> Answer(const std::string& platform, const std::string& bundleId) const;

    std::size_t Size() const { return answers_.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::string> answers_;
};

}  // namespace settings_server
