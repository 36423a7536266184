// Pointer and keyboard state for game code, refreshed once a frame by the app shell.
// The primary pointer is mouse button 0 or the first finger; positions are pixels, origin bottom-left.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class KeyCode : int {
    None = 0,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

// What happened to the input during one frame; also the unit of recording and replay.
struct InputFrame {
    float deltaTime = 0;  // real seconds since the previous frame
    float pointerX = 0, pointerY = 0;
    bool pointerHeld = false;      // held at the end of the frame
    bool pointerPressed = false;   // went down during the frame
    bool pointerReleased = false;  // went up during the frame
    std::vector<int> keysDown;     // KeyCode values pressed during the frame
    bool operator==(const InputFrame&) const = default;
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition();
    static int TouchCount();
    static bool GetKeyDown(KeyCode key);

    // The app shell calls this at the start of every frame.
    static void SetFrame(const InputFrame& frame);
    static const InputFrame& CurrentFrame();
    static void Reset();
};

}  // namespace engine
