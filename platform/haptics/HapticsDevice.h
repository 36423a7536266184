// The haptics library as the game sees it: one "success" pattern, played by the device the program
// installs (a controller's rumble on a desktop, the browser's vibration call). Without one, a request
// does nothing: the game asks Installed() whether the haptics object exists. Main thread.
#pragma once

#include <memory>

namespace platform::haptics {

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    // One short "success" pulse; false when nothing could play it (no controller at hand).
    virtual bool Success() = 0;
};

// Empty: none, so requests do nothing. The program installs its device before the first scene and
// takes it away before the device goes.
void InstallDevice(std::shared_ptr<HapticsDevice> device);
// Null when none is installed.
HapticsDevice* Installed();

}  // namespace platform::haptics
