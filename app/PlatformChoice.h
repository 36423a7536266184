// What the program's platform fills in: the desktop's in PlatformChoice.cpp, the browser's in web/.
// The rest of the program is the same on both.
#pragma once

#include <memory>

#include "engine/prefs/PrefsStorage.h"

namespace platform::haptics {
class HapticsDevice;
}
namespace platform::links {
class LinkOpener;
}

namespace trailtown {

// Where the saved progress lives and what makes a save durable there.
engine::PrefsStorage ProgramStorage();
// Whether a window can be shown at all; without one the run goes headless.
bool HasDisplay();
// Before the first scene: its cross-promotion button plays as it loads. None leaves each video failing
// with its reason.
void InstallProgramVideoSource();
// The system's way to open a link (the store app, a browser tab).
std::shared_ptr<platform::links::LinkOpener> MakeSystemLinkOpener();
// After the window exists; null when the platform has nothing to play a pattern on.
std::shared_ptr<platform::haptics::HapticsDevice> OpenHapticsDevice();

}  // namespace trailtown
