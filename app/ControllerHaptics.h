// The haptics library on the desktop: the game's "success" pattern rumbles the first connected game
// controller, and does nothing when there is none. Installed for the program's lifetime.
#pragma once

#include <memory>

namespace trailtown {

class ControllerHaptics {
public:
    ControllerHaptics();
    ~ControllerHaptics();
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    // One short pulse on the controller; false when there is none or it cannot rumble.
    bool Success();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace trailtown
