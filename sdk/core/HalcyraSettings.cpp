/*
 * Finds, caches and hands out the one settings object. Instance returns the cached object or
 * searches the disk, first for the named file directly in each directory, then through the trees
 * below. One mutex guards both the cache and the directory list and stays held during the search,
 * so threads that arrive together wait instead of loading twice.
 */
#include "sdk/core/HalcyraSettings.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>

#include "engine/core/AtomicRef.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/core/HalcyraSettingsLoader.h"

namespace Brisko {
namespace {

namespace fs = std::filesystem;

struct SettingsState {
    std::mutex mutex;
    std::shared_ptr<HalcyraSettings> instance;
    // The game's resources folder, wherever the program was started from.
    std::vector<fs::path> directories{fs::path(engine::Content::Path("resources"))};
};

SettingsState& State() {
    static SettingsState* state = new SettingsState();  // the logger may still ask during teardown
    return *state;
}

std::string AssetFileName() {
    return std::string(HalcyraSettings::RESOURCE_NAME) + ".json";
}

// These lines bypass HalcyraLogger: it needs the settings to decide what to write.
void Load(const fs::path& file, std::vector<std::shared_ptr<HalcyraSettings>>& found) {
    // Instance holds the state mutex while this runs. A HalcyraLogger call from here would come
    // back through GetLogLevel to the same non-recursive mutex.
    HalcyraSettingsLoadResult result = LoadHalcyraSettings(file);
    // A file that fails to load is reported but not counted, so a broken top-level asset still
    // leads to the wider search.
    if (result.settings) {
        found.push_back(std::move(result.settings));
    } else {
        engine::Log::Error("[HALCYRA][ERROR] " + result.error);
    }
}

std::vector<std::shared_ptr<HalcyraSettings>> LoadNamed(const std::vector<fs::path>& directories) {
    std::vector<std::shared_ptr<HalcyraSettings>> found;
    for (const fs::path& directory : directories) {
        std::error_code ec;
        fs::path file = directory / AssetFileName();
        // With the error code, a missing directory is simply no match and throws nothing.
        if (fs::is_regular_file(file, ec)) Load(file, found);
    }
    return found;
}

// Every asset file below the directories (their top level was tried already).
std::vector<std::shared_ptr<HalcyraSettings>> LoadEverywhere(const std::vector<fs::path>& directories) {
    std::vector<fs::path> files;
    for (const fs::path& directory : directories) {
        std::error_code ec;
        fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, ec);
        // A walk error ends this directory only; files already collected stay, and the next
        // directory starts with a fresh code.
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it.depth() == 0) continue;
            std::error_code typeError;
            if (it->path().filename() == AssetFileName() && it->is_regular_file(typeError))
                files.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting keeps loads and their error lines in the same order
    // on every run.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<HalcyraSettings>> found;
    for (const fs::path& file : files)
        Load(file, found);
    return found;
}

}  // namespace

void HalcyraSettings::Reset() {
    initializeOnLaunch = true;
    initializationDelay = 1.5f;
    logLevel = LogLevel::Info;
    isTestMode = false;
    // A new object rather than cleared fields, so holders of the old pointer keep their values.
    adSettings = std::make_shared<Brisko::AdSettings>();
    gameKey.clear();
    companyLogo.clear();
    gameSceneName.clear();
}

std::shared_ptr<HalcyraSettings> HalcyraSettings::Instance() {
    SettingsState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.instance) return state.instance;

    std::vector<std::shared_ptr<HalcyraSettings>> found = LoadNamed(state.directories);
    if (found.empty()) {
        engine::Log::Info("NOT found, search all");
        found = LoadEverywhere(state.directories);
    }
    // Two directories that each hold a valid asset give a count of 2 and therefore no settings.
    // Nothing is cached then.
    if (found.size() == 1) {
        state.instance = found.front();
        return state.instance;
    }
    engine::Log::Error("[HALCYRA][ERROR] Found 0 or multiple " + std::string(RESOURCE_NAME) +
                       "s in Resources folder. There should only be one.");
    return nullptr;
}

std::shared_ptr<Brisko::AdSettings> HalcyraSettings::AdSettings() {
    std::shared_ptr<HalcyraSettings> settings = Instance();
    return settings ? settings->adSettings : nullptr;
}

LogLevel HalcyraSettings::GetLogLevel() {
    std::shared_ptr<HalcyraSettings> settings = Instance();
    if (!settings) return FALLBACK_LOG_LEVEL;
    // Relaxed order is enough, as the level publishes no other data.
    return engine::RelaxedLoad(settings->logLevel);
}

void HalcyraSettings::SetLogLevel(LogLevel level) {
    std::shared_ptr<HalcyraSettings> settings = Instance();
    if (settings) engine::RelaxedStore(settings->logLevel, level);
}

void HalcyraSettings::SetResourceDirectories(std::vector<std::filesystem::path> directories) {
    // An object already cached stays in use; the new directories count only at the next search,
    // for example after SetInstance with an empty pointer.
    std::lock_guard lock(State().mutex);
    State().directories = std::move(directories);
}

void HalcyraSettings::SetInstance(std::shared_ptr<HalcyraSettings> settings) {
    std::lock_guard lock(State().mutex);
    State().instance = std::move(settings);
}

}  // namespace Brisko
