// The desktop's haptics device: the "success" pattern rumbles the first connected game controller, and
// does nothing when there is none. Controllers may come and go while it is held. What it lacks: no
// phone motor, no patterns other than the one the game asks for.
#pragma once

#include <memory>

#include "platform/haptics/HapticsDevice.h"

namespace platform::haptics {

class ControllerHaptics final : public HapticsDevice {
public:
    // Starts SDL's game-controller support; null, after a warning line, where there is none.
    static std::shared_ptr<ControllerHaptics> Open();

    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    // One short pulse on the controller; false when there is none or it cannot rumble.
    bool Success() override;

private:
    ControllerHaptics();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::haptics
