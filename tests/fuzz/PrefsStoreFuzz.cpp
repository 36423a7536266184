// The saved-progress file made of fuzzed bytes. Whatever is on disk, the game must not crash, must
// read every value it loaded consistently, and its next save must land and keep what was already there.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Parse.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* SAVED_KEY = "fuzz.progress";
constexpr const char* SAVED_VALUE = "638400000000000000";

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

void CheckReads(const engine::PrefsStore& store) {
    for (const std::string& key : store.Keys()) {
        FUZZ_CHECK(store.HasKey(key));
        const std::optional<std::string> raw = store.GetRaw(key);
        FUZZ_CHECK(raw.has_value());
        switch (store.GetType(key)) {
            case engine::PrefType::Int:
                FUZZ_CHECK(*raw == std::to_string(store.GetInt(key, 0)));
                break;
            case engine::PrefType::String:
                FUZZ_CHECK(*raw == store.GetString(key));
                // As the lives time stamps are read back.
                (void)engine::ParseLong(*raw);
                (void)engine::ParseInt(*raw);
                break;
            case engine::PrefType::None:
                fuzz::Broken(__FILE__, __LINE__, "a listed key has no type");
            default:
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsole(false);
    // Saves fsync three times each: tmpfs keeps that cheap.
    const fs::path shm = "/dev/shm";
    std::error_code ec;
    const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
    Folder() = base / ("trailtown-prefs-fuzz-" + std::to_string(::getpid()));
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Folder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    FUZZ_CHECK(!ec);
    const std::string path = (Folder() / engine::PrefsStore::FILE_NAME).string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        FUZZ_CHECK(out.good());
    }

    engine::PrefsStore store;
    const engine::SaveResult opened = store.Open(path);
    CheckReads(store);
    std::map<std::string, std::string> before;
    for (const std::string& key : store.Keys())
        before[key] = *store.GetRaw(key);

    // Progress made after loading a damaged file must still be saved.
    store.SetString(SAVED_KEY, SAVED_VALUE);
    const engine::SaveResult saved = store.Save();
    if (!saved) fuzz::Broken(__FILE__, __LINE__, ("save failed: " + saved.error).c_str());

    engine::PrefsStore reopened;
    const engine::SaveResult again = reopened.Open(path);
    if (!again) fuzz::Broken(__FILE__, __LINE__, ("reopen failed: " + again.error).c_str());
    CheckReads(reopened);
    FUZZ_CHECK(reopened.GetString(SAVED_KEY) == SAVED_VALUE);
    // A clean open loaded these from the file; a save writes only what changed, so they must still be there.
    if (opened) {
        for (const auto& [key, raw] : before) {
            if (key == SAVED_KEY) continue;
            FUZZ_CHECK(reopened.GetRaw(key) == raw);
        }
    }
    return 0;
}
