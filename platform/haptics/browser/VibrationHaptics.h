// The browser's haptics: navigator.vibrate, where the browser has it (phones' Chrome and Firefox; not
// Safari, not desktops).
#pragma once

#include <memory>

#include "platform/haptics/HapticsDevice.h"

namespace platform::haptics {

class VibrationHaptics final : public HapticsDevice {
public:
    // Null when the browser has no vibration call.
    static std::shared_ptr<VibrationHaptics> Open();
    bool Success() override;
};

}  // namespace platform::haptics
