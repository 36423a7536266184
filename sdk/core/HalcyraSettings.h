/// \file
/// The SDK's settings asset: one data object packaged with the game (resource "HalcyraSettings", a
/// JSON file), looked up on first use and then kept for the run. Every SDK part reads its settings
/// through Instance() at each use, so values replaced at run time take effect at once.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/LogLevel.h"

namespace Brisko {

class AdSettings;

/// The SDK's settings object, normally the packaged resource HalcyraSettings.json.
class HalcyraSettings {
public:
    static constexpr std::string_view RESOURCE_NAME = "HalcyraSettings";

    bool initializeOnLaunch = true;
    float initializationDelay = 1.5f;
    LogLevel logLevel = LogLevel::Warning;  ///< read and written through Get/SetLogLevel from other threads
    bool isTestMode = false;
    std::shared_ptr<Brisko::AdSettings> adSettings;  ///< empty: none
    std::string gameKey;
    std::string companyLogo;    ///< resource name of the splash logo; empty: none
    std::string gameSceneName;  ///< empty: none

    /// The editor's reset: Info level and a fresh AdSettings (a new asset starts at Warning, without).
    void Reset();

    /// The one settings object, or empty when there is none or more than one (an error line says so,
    /// and the next call looks again). Any thread.
    static std::shared_ptr<HalcyraSettings> Instance();
    /// Instance()'s adSettings, or empty.
    static std::shared_ptr<Brisko::AdSettings> AdSettings();

    /// Without a settings object the level cannot be read; GetLogLevel then answers Warning (a new
    /// asset's level), so errors and warnings stay visible. SetLogLevel then does nothing.
    static LogLevel GetLogLevel();
    static void SetLogLevel(LogLevel level);
    static constexpr LogLevel FALLBACK_LOG_LEVEL = LogLevel::Warning;

    /// Where Instance() looks: each directory's HalcyraSettings.json, else every HalcyraSettings.json
    /// below them. The default is "content/resources" under the working directory.
    static void SetResourceDirectories(std::vector<std::filesystem::path> directories);
    /// Replaces the cached object; empty forgets it, so the next Instance() looks again.
    static void SetInstance(std::shared_ptr<HalcyraSettings> settings);
};

}  // namespace Brisko
