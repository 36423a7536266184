// A fresh, empty folder for one benchmark's saved progress, removed again when it goes: a benchmark
// never reads or writes the player's own store, and every run starts on the first level.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

class TempFolder {
public:
    explicit TempFolder(const std::string& label) {
        std::string pattern = "/tmp/trailtown-" + label + "-XXXXXX";
        if (const char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace bench
