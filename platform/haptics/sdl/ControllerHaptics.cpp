#include "platform/haptics/sdl/ControllerHaptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace platform::haptics {
namespace {
// A crisp tap rather than a buzz: the pattern confirms, it does not alarm.
constexpr Uint16 LOW_MOTOR = 0x5000;
constexpr Uint16 HIGH_MOTOR = 0xC000;
constexpr Uint32 PULSE_MS = 120;
}  // namespace

struct ControllerHaptics::Impl {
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

std::shared_ptr<ControllerHaptics> ControllerHaptics::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Warning(std::string("No game controller support, so no vibration: ") + SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<ControllerHaptics>(new ControllerHaptics());
}

ControllerHaptics::ControllerHaptics() : impl_(std::make_unique<Impl>()) {}

ControllerHaptics::~ControllerHaptics() {
    if (impl_->controller) SDL_GameControllerClose(impl_->controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerHaptics::Success() {
    SDL_GameController* controller = impl_->Current();
    return controller && SDL_GameControllerRumble(controller, LOW_MOTOR, HIGH_MOTOR, PULSE_MS) == 0;
}

}  // namespace platform::haptics
