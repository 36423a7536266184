// Turns the window's pending events into one frame of input for the engine, and reports the window
// events the game must hear about (quit, focus, pause, resize).
#pragma once

#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"

namespace trailtown {

struct WindowEvents {
    bool quit = false;
    bool focusChanged = false;
    bool focused = true;
    bool pauseChanged = false;
    bool paused = false;
    bool resized = false;
    int width = 0, height = 0;
};

// Drains SDL's queue. `held` carries the pointer state between frames. Pointer positions are the
// device's picture pixels from its bottom-left, like every screen point in the engine, whatever bars
// surround it; a resize is followed (FitDrawable) before the positions after it are read.
WindowEvents PumpWindowEvents(engine::InputFrame& frame, bool& held, float& lastX, float& lastY,
                              engine::GraphicsDevice& device);

}  // namespace trailtown
