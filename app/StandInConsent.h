// The game's consent store on this project's consent-management stand-in: the prompt's answer is
// written as TCF keys into the Android bridge's preferences file, where the SDK reads them.
#pragma once

#include <filesystem>
#include <memory>

#include "game/consent/ConsentStore.h"

namespace platform::android {
class XmlFileAndroidBridge;
}

namespace trailtown {

// Where Android keeps an app's default shared preferences, under the data directory.
std::filesystem::path DefaultSharedPreferencesFile(const std::filesystem::path& dataDirectory);

// `ask`: whether the prompt opens at the start while no answer is stored (AskForConsent).
std::shared_ptr<ConsentStore> MakeStandInConsentStore(
    std::shared_ptr<platform::android::XmlFileAndroidBridge> bridge, bool ask);

}  // namespace trailtown
