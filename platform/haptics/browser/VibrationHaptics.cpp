#include "platform/haptics/browser/VibrationHaptics.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace platform::haptics {
namespace {

// As long as the desktop's controller pulse: a tap that confirms.
constexpr int PULSE_MS = 120;

EM_JS(int, trailtown_can_vibrate, (),
      { return typeof navigator != "undefined" && !!navigator.vibrate ? 1 : 0; });

// False when the browser turned it down (no user gesture yet, or vibration switched off).
EM_JS(int, trailtown_vibrate, (int ms), {
    try {
        return navigator.vibrate(ms) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

}  // namespace

std::shared_ptr<VibrationHaptics> VibrationHaptics::Open() {
    if (!trailtown_can_vibrate()) {
        engine::Log::Warning("No vibration in this browser, so no haptics");
        return nullptr;
    }
    return std::make_shared<VibrationHaptics>();
}

bool VibrationHaptics::Success() {
    return trailtown_vibrate(PULSE_MS) != 0;
}

}  // namespace platform::haptics
