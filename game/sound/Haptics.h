// The haptics library as the game sees it: one "success" pattern, present only where the platform
// layer installs it (the app shell on a phone, a test that counts the requests).
#pragma once

#include <functional>

namespace trailtown {

class Haptics {
public:
    static inline std::function<void()> success;

    // True once the platform layer has installed the pattern.
    static bool Available() { return static_cast<bool>(success); }
    // Plays the pattern, or nothing without one; the sound manager's vibration.
    static void Success() {
        if (success) success();
    }
};

}  // namespace trailtown
