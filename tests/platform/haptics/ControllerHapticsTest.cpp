// The desktop's haptics device: the game's "success" request rumbles a connected controller (a virtual
// one here, which reports what it was asked), does nothing without one, and lets go of an unplugged one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/haptics/HapticsDevice.h"
#include "platform/haptics/sdl/ControllerHaptics.h"

namespace {

// Drives the SDL haptics device with a virtual controller whose rumble callback writes down what
// it is asked. The steps follow one controller's life: none there, attached after the device was
// opened, rumbled through the installed device, then detached. Rumbles are recorded through a raw
// pointer handed to SDL, so the vector is declared outside the block that holds the device.
struct Rumble {
    Uint16 low, high;
};

// SDL hands back the pointer set as the pad's userdata; returning 0 tells it that the rumble
// worked.
int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<std::vector<Rumble>*>(userdata)->push_back({low, high});
    return 0;
}

TEST(ControllerHaptics, SuccessRumblesAConnectedControllerAndNothingElse) {
    std::vector<Rumble> rumbles;
    {
        std::shared_ptr<platform::haptics::ControllerHaptics> haptics =
            platform::haptics::ControllerHaptics::Open();
        ASSERT_TRUE(haptics) << "SDL's game-controller support starts without a device";
        platform::haptics::InstallDevice(haptics);
        // A real controller may be plugged into the machine running the test, so the check is made
        // only when SDL counts none.
        if (SDL_NumJoysticks() == 0) {
            EXPECT_FALSE(haptics->Success()) << "no controller: nothing to rumble";
        }

        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "test pad";
        pad.userdata = &rumbles;
        pad.Rumble = RecordRumble;
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        ASSERT_GE(index, 0) << SDL_GetError();

        // Goes through Installed(), the way the game would, and has to find a pad that was
        // attached after Open().
        platform::haptics::Installed()->Success();
        ASSERT_FALSE(rumbles.empty());
        EXPECT_GT(rumbles[0].low, 0);
        EXPECT_GT(rumbles[0].high, 0);

        ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
        // Counted after the detach, so only a rumble caused by the next Success() can change it.
        const std::size_t before = rumbles.size();
        if (SDL_NumJoysticks() == 0) {
            EXPECT_FALSE(haptics->Success()) << "the unplugged controller is let go";
        }
        EXPECT_EQ(rumbles.size(), before);
        // The installed device is shared by the whole program, so it is taken out again before
        // later tests run.
        platform::haptics::InstallDevice(nullptr);
    }
}

}  // namespace
