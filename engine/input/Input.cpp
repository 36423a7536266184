/*
 * Answers input queries from one stored frame that SetFrame replaces whole. Presses, releases and
 * keys therefore last until the next SetFrame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {
namespace {
InputFrame& Frame() {
    static InputFrame frame;
    return frame;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Frame().pointerPressed;
}
bool Input::GetMouseButton(int button) {
    // A tap that goes down and up within one frame is no longer held at its end, so the press
    // counts too.
    return button == 0 && (Frame().pointerHeld || Frame().pointerPressed);
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Frame().pointerReleased;
}
Vector3 Input::MousePosition() {
    return {Frame().pointerX, Frame().pointerY, 0};
}
int Input::TouchCount() {
    // The frame of the release still counts as one touch, so code that loops over touches can see
    // it end.
    return GetMouseButton(0) || Frame().pointerReleased ? 1 : 0;
}

bool Input::GetKeyDown(KeyCode key) {
    const auto& k = Frame().keysDown;
    return std::find(k.begin(), k.end(), static_cast<int>(key)) != k.end();
}

void Input::SetFrame(const InputFrame& frame) {
    Frame() = frame;
}
const InputFrame& Input::CurrentFrame() {
    return Frame();
}
void Input::Reset() {
    Frame() = {};
}

}  // namespace engine
