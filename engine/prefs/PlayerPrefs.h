// Persistent key-value store (PlayerPrefs style): 32-bit int, 32-bit float and UTF-8 text values under
// string keys, kept in ONE SQLite file. See engine/prefs/README.md for the file format and the rules on
// failures, corrupt files and crash safety.
//
// - Set*/Delete* change memory at once; Save() writes every pending change in ONE transaction.
// - An absent key, or a key of another type, reads as the caller's default. GetType()/GetRaw() let game
//   code look at what is really stored and recover odd values itself.
// - A failed Save() keeps every in-memory value and keeps it pending: a later Save() (maybe after Open()
//   of another path) still writes it.
// - Main thread only. Destroying a store with pending changes drops them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsStorage.h"

namespace engine {

// Outcome of PrefsStore::Save() / Open(). `error` holds SQLite's or the OS's message when !ok.
// A Save() that succeeded only after moving a corrupt file aside is ok, with that notice in `error`.
struct SaveResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

// What a key holds. Other: a row of the file that is none of the three (an int out of 32-bit range, an
// unknown type tag, a value that does not parse); it is kept as it is and readable through GetRaw().
enum class PrefType { None, Int, Float, String, Other };

const char* ToString(PrefType type);

class PrefsStore {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";

    // A store with no file yet: works in memory; Save() fails until Open() gives it a path.
    PrefsStore() = default;
    // Same as PrefsStore() followed by Open(path); the status is in LastError().
    explicit PrefsStore(const std::string& path);
    ~PrefsStore() = default;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    PrefsStore(PrefsStore&&) = default;
    PrefsStore& operator=(PrefsStore&&) = default;

    // $XDG_DATA_HOME/<folder>/prefs.sqlite (when set and absolute), else
    // $HOME/.local/share/<folder>/prefs.sqlite, with the application's data folder name
    // (Application::Identity); empty when it has none, so no program writes into another's folder.
    static std::string DefaultPath();

    // Switches to `path` and loads what it holds. A missing file is an empty store (it is created, with its
    // parent directories, by the first Save()). Unsaved changes follow to the new file and stay pending (they
    // win over what the file holds); values already saved to the previous file are dropped from memory.
    // An unreadable file: !ok with the reason, the store keeps working in memory. A corrupt file (or one that
    // is not a prefs store) is renamed to "<path>.corrupt-<n>" so nothing is lost, and !ok says so.
    SaveResult Open(const std::string& path);
    const std::string& Path() const { return path_; }

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    PrefType GetType(std::string_view key) const;
    // The stored value as text: ints in decimal, floats in the shortest form that reads back exactly
    // ("0.1", "-0", "inf", "nan"), text as it is, Other rows as SQLite renders them. nullopt when absent.
    std::optional<std::string> GetRaw(std::string_view key) const;
    std::vector<std::string> Keys() const;  // sorted

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes all pending changes to the file in one transaction (all or nothing, also across a crash).
    SaveResult Save();
    bool HasPendingChanges() const { return clearAll_ || !dirty_.empty() || !deleted_.empty(); }

    // The error of the latest Open() or Save(); empty when it went cleanly.
    const std::string& LastError() const { return lastError_; }

private:
    friend struct PrefsRowCodec;
    friend class PrefsSaver;
    struct Entry {
        PrefType type = PrefType::Int;
        std::int32_t i = 0;
        float f = 0.0f;
        std::string text;  // String: the value; Other: the raw value
        std::string tag;   // Other: the type tag found in the file
    };
    using Map = std::map<std::string, Entry, std::less<>>;

    void Put(std::string_view key, Entry entry);
    const Entry* Find(std::string_view key) const;
    SaveResult Finish(SaveResult result);

    std::string path_;
    Map values_;
    std::set<std::string, std::less<>> dirty_;    // set since the last successful Save
    std::set<std::string, std::less<>> deleted_;  // deleted since the last successful Save
    bool clearAll_ = false;                       // DeleteAll since the last successful Save
    std::string lastError_;
};

// When an observer of the process-wide store's saves is told (PlayerPrefs::SetSaveObserver).
enum class SaveStage { Begin, End };

// The process-wide store that game code uses. On first use it opens the file in the storage's folder
// (PrefsStore::DefaultPath() by default) unless SetPath() came first (the --data-dir flag, tests).
// Main thread only.
class PlayerPrefs {
public:
    // Called by Save() just before it writes pending changes (result null) and once more with its
    // outcome. The store does not change in between, so at Begin it holds exactly what the file holds
    // once the save has succeeded. A Save() with nothing pending writes nothing and is not reported.
    using SaveObserver =
        std::function<void(SaveStage stage, const PrefsStore& store, const SaveResult* result)>;
    static void SetSaveObserver(SaveObserver observer);

    // Where the store lives and its flush after each save; the program sets it before the store's first
    // use. A folder given once the store is open switches to its file at once (PrefsStore::Open rules),
    // like SetPath: the later of the two wins. Ok when nothing had to be opened.
    static SaveResult SetStorage(PrefsStorage storage);

    // Switches the process-wide store to `path` (PrefsStore::Open rules: unsaved changes follow).
    static SaveResult SetPath(const std::string& path);
    // SetPath(dir + "/prefs.sqlite"), for the --data-dir flag.
    static SaveResult SetDataDir(const std::string& dir);
    static std::string Path();

    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static PrefType GetType(std::string_view key) { return Store().GetType(key); }
    static std::optional<std::string> GetRaw(std::string_view key) { return Store().GetRaw(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Store().Save(), told to the save observer, then the storage's flush when it wrote and succeeded.
    static SaveResult Save();
    static std::string LastError() { return Store().LastError(); }

    // The store itself (opened at the default path if nothing was opened yet).
    static PrefsStore& Store();
};

}  // namespace engine
