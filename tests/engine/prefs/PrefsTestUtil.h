// Helpers for the prefs tests: a temporary directory, file bytes, raw SQL on a store file.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace prefs_test {

// Owns a new, uniquely named folder and removes it with everything in it on destruction. Copying
// is disabled because two owners would delete the same folder.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/trailtown-prefs-XXXXXX";
        // mkdtemp writes the chosen name over the six X characters in place, so it needs a
        // writable buffer, and the name is kept only after success.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL straight on a file (creating it). Returns SQLite's error message, empty on success.
inline std::string RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    // SQLite may hand back a handle even when opening fails; it supplies the message and is still
    // closed below. Closing a null handle does nothing.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "open failed";
    } else {
        char* msg = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            error = msg ? msg : "exec failed";
            sqlite3_free(msg);
        }
    }
    sqlite3_close(db);
    return error;
}

}  // namespace prefs_test
