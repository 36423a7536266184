/// \file
/// Reads the settings asset from its JSON form. Members left out keep a new asset's values; unknown
/// members, wrong types and unknown enum names are errors naming the file and the member's path.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/core/HalcyraSettings.h"

namespace Brisko {

struct HalcyraSettingsLoadResult {
    std::shared_ptr<HalcyraSettings> settings;  ///< empty on failure
    std::string error;
};

/// The largest settings asset read; the game's is about 1 KB.
inline constexpr std::size_t MAX_SETTINGS_ASSET_BYTES = 64 * 1024;

HalcyraSettingsLoadResult LoadHalcyraSettings(const std::filesystem::path& file);
/// `sourceName` names the text in error messages.
HalcyraSettingsLoadResult ParseHalcyraSettings(std::string_view json, std::string_view sourceName);

}  // namespace Brisko
