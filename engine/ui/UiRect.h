// Axis-aligned rectangles of the UI, in canvas units or screen pixels; origin bottom-left, y up (the
// same way up as Input::MousePosition).
#pragma once

#include "engine/math/Vector.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool operator==(const UiRect&) const = default;
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Empty() const { return !(width > 0 && height > 0); }
    // Half-open, so two rects sharing an edge never both claim a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < XMax() && p.y < YMax(); }

    static void Reflect(Reflector<UiRect>& r);
};

}  // namespace engine::ui
