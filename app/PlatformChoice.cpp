#include "app/PlatformChoice.h"

#include <cstdlib>
#include <filesystem>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/video/VideoSource.h"
#include "engine/video/ffmpeg/FfmpegVideoSource.h"
#include "platform/haptics/sdl/ControllerHaptics.h"
#include "platform/links/desktop/SystemLinkOpener.h"

namespace trailtown {

// Saved progress stays in the file desktop players already have; SQLite's commit is durable there, so
// a save needs no flush.
engine::PrefsStorage ProgramStorage() {
    return {.folder = std::filesystem::path(engine::PrefsStore::DefaultPath()).parent_path().string(),
            .flush = {}};
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

void InstallProgramVideoSource() {
    engine::InstallVideoSource(std::make_shared<engine::FfmpegVideoSource>());
}

std::shared_ptr<platform::links::LinkOpener> MakeSystemLinkOpener() {
    return std::make_shared<platform::links::SystemLinkOpener>();
}

std::shared_ptr<platform::haptics::HapticsDevice> OpenHapticsDevice() {
    return platform::haptics::ControllerHaptics::Open();
}

}  // namespace trailtown
