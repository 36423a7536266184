/*
 * Decides at Awake which logos the splash shows, and later opens the game scene. Both steps take
 * their names from the same settings, the component's own or the shared instance, and check them
 * before use, because the names become file or scene lookups. A bad logo is logged and treated
 * like no logo, so the splash still runs; a bad scene name is logged and nothing is loaded.
 */
#include "sdk/splash/SplashScreen.h"

#include <filesystem>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/HalcyraLogger.h"
#include "sdk/core/HalcyraSettings.h"

namespace Brisko {
namespace {

// Compares whole path parts, so "a/../b" is caught while "a..b" passes.
bool HasParentStep(std::string_view name) {
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return true;
    return false;
}

// The logo is a picture resource (content/resources/NAME.png), drawn by the UI's sprite lookup.
bool LogoAvailable(const std::string& name, std::string* why) {
    // front() needs a name that is not empty; Awake checks that before calling.
    if (name.front() == '/' || name.find('\\') != std::string::npos || HasParentStep(name)) {
        *why = "is not a resource name";
        return false;
    }
    // With the error code, a file system failure does not throw; it counts as a missing logo.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(engine::Content::ResourcePath(name, ".png"), ec)) {
        *why = "was not found among the resources";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<HalcyraSettings> SplashScreen::Settings() const {
    return _settings ? _settings : HalcyraSettings::Instance();
}

void SplashScreen::Awake() {
    auto settings = Settings();
    std::string logo = settings ? settings->companyLogo : std::string();
    if (std::string why; !logo.empty() && !LogoAvailable(logo, &why)) {
        HalcyraLogger::Error("Company logo '" + logo + "' " + why + "; showing the publisher's logo alone");
        // Emptying the name sends a bad logo down the same path as none at all.
        logo.clear();
    }
    if (!logo.empty()) {
        if (auto* company = _companyLogoImage.Get()) company->sprite = logo;
        return;
    }
    if (auto* company = _companyLogoImage.Get()) company->SetEnabled(false);
    if (auto* cross = _crossImage.Get()) cross->SetEnabled(false);
    // Moves the logo down by half its own height: one 200 high ends at y = -100.
    if (auto* brisko = _briskoLogoImage.Get())
        if (auto* rect = brisko->GetRectTransform())
            rect->anchoredPosition = {0, -0.5f * rect->GetRect().height};
}

void SplashScreen::TransferToGameScene() {
    auto settings = Settings();
    std::string scene = settings ? settings->gameSceneName : std::string();
    if (scene.empty()) {
        HalcyraLogger::Error("No game scene to load: gameSceneName is not set");
        return;
    }
    // A scene name, never a path out of the scenes folder.
    if (scene.find('/') != std::string::npos || scene.find('\\') != std::string::npos ||
        HasParentStep(scene)) {
        HalcyraLogger::Error("gameSceneName '" + scene + "' is not a scene name");
        return;
    }
    engine::SceneManager::LoadScene(scene);
}

void SplashScreen::Reflect(engine::Reflector<SplashScreen>& r) {
    r.Field("_briskoLogoImage", &SplashScreen::_briskoLogoImage)
        .Field("_crossImage", &SplashScreen::_crossImage)
        .Field("_companyLogoImage", &SplashScreen::_companyLogoImage);
}

}  // namespace Brisko
