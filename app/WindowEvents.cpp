/*
 * Empties SDL's event queue into one input frame and a summary of window changes. Pointer
 * positions pass through the device's picture mapping into lastX and lastY, which, like held,
 * belong to the caller and carry over from call to call. Presses, releases and keys are noted as
 * they arrive, and the pointer's final state is written once the queue is empty.
 */
#include "app/WindowEvents.h"

#include <SDL.h>

namespace trailtown {

WindowEvents PumpWindowEvents(engine::InputFrame& frame, bool& held, float& lastX, float& lastY,
                              engine::GraphicsDevice& device) {
    WindowEvents out;
    SDL_Event e;
    // The lambda below captures this by reference, so refreshing it after a resize changes how
    // later events in the same drain are placed.
    engine::PictureMapping mapping = device.Mapping();
    auto place = [&](int x, int y) {
        const engine::Vector2 p =
            engine::ToPicturePoint(mapping, static_cast<float>(x), static_cast<float>(y));
        lastX = p.x;
        lastY = p.y;
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A press and a release in one drain set both flags and leave held false, so a
                // click shorter than a frame still reaches the game.
                if (e.button.button == SDL_BUTTON_LEFT) {
                    held = true;
                    frame.pointerPressed = true;
                    place(e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    held = false;
                    frame.pointerReleased = true;
                    place(e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                place(e.motion.x, e.motion.y);
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so a key kept down adds one entry, not a stream of them.
                if (!e.key.repeat) frame.keysDown.push_back(static_cast<int>(e.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Only the last change in a drain counts: focus lost and then regained reports
                    // focused.
                    out.focusChanged = true;
                    out.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    out.pauseChanged = true;
                    out.paused = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.resized = true;
                    device.FitDrawable();
                    mapping = device.Mapping();
                }
                break;
            default:
                break;
        }
    }
    // Written even when no event came, so a resting pointer keeps its position and a held button
    // stays held.
    frame.pointerX = lastX;
    frame.pointerY = lastY;
    frame.pointerHeld = held;
    return out;
}

}  // namespace trailtown
