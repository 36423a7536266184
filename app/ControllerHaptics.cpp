#include "app/ControllerHaptics.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "game/sound/Haptics.h"

namespace trailtown {
namespace {
// A crisp tap rather than a buzz: the pattern confirms, it does not alarm.
constexpr Uint16 LOW_MOTOR = 0x5000;
constexpr Uint16 HIGH_MOTOR = 0xC000;
constexpr Uint32 PULSE_MS = 120;
}  // namespace

struct ControllerHaptics::Impl {
    bool started = false;
    SDL_GameController* controller = nullptr;

    // Controllers come and go: the one held is dropped once unplugged and the first present one taken.
    SDL_GameController* Current() {
        SDL_GameControllerUpdate();
        if (controller && !SDL_GameControllerGetAttached(controller)) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
        for (int i = 0; !controller && i < SDL_NumJoysticks(); ++i)
            if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
        return controller;
    }
};

ControllerHaptics::ControllerHaptics() : impl_(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Warning(std::string("No game controller support, so no vibration: ") + SDL_GetError());
        return;
    }
    impl_->started = true;
    Haptics::success = [this] { Success(); };
}

ControllerHaptics::~ControllerHaptics() {
    if (!impl_->started) return;
    Haptics::success = nullptr;
    if (impl_->controller) SDL_GameControllerClose(impl_->controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerHaptics::Success() {
    SDL_GameController* controller = impl_->started ? impl_->Current() : nullptr;
    return controller && SDL_GameControllerRumble(controller, LOW_MOTOR, HIGH_MOTOR, PULSE_MS) == 0;
}

}  // namespace trailtown
