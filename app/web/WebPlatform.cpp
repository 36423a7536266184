// The browser's platform: the store under the page's persistent mount, the browser's fetch, tabs for
// links, the vibration call and the page's video element for videos.
#include <emscripten.h>

#include "app/HttpClientChoice.h"
#include "app/PlatformChoice.h"
#include "app/web/WebStorage.h"
#include "engine/video/browser/BrowserVideoSource.h"
#include "platform/haptics/browser/VibrationHaptics.h"
#include "platform/http/fetch/FetchHttpClient.h"
#include "platform/links/browser/TabLinkOpener.h"

namespace trailtown {

engine::PrefsStorage ProgramStorage() {
    return {.folder = web::STORE_FOLDER, .flush = [](const std::string&) { web::FlushStorage(); }};
}

// The canvas is the window.
bool HasDisplay() {
    return true;
}

void InstallProgramVideoSource() {
    engine::InstallVideoSource(std::make_shared<engine::BrowserVideoSource>());
}

void InstallHttpClient() {
    platform::http::InstallClient(std::make_shared<platform::http::FetchHttpClient>());
}

std::shared_ptr<platform::links::LinkOpener> MakeSystemLinkOpener() {
    return std::make_shared<platform::links::TabLinkOpener>();
}

std::shared_ptr<platform::haptics::HapticsDevice> OpenHapticsDevice() {
    return platform::haptics::VibrationHaptics::Open();
}

}  // namespace trailtown
