// Guards that turn bad numbers from scene files or game code into harmless ones.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vector.h"

namespace engine::ui::detail {

inline float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
inline Vector2 Finite(Vector2 v, float fallback) {
    return {Finite(v.x, fallback), Finite(v.y, fallback)};
}
// NaN reads as `fallback`, then clamped to [0, 1].
inline float Unit(float v, float fallback) {
    return std::clamp(Finite(v, fallback), 0.0f, 1.0f);
}

}  // namespace engine::ui::detail
