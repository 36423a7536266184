// Cubic Bezier segment from p0 (t = 0) to p1 (t = 1); c1 shapes the departure, c2 the arrival.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

// B(t) = (1-t)^3 p0 + 3(1-t)^2 t c1 + 3(1-t) t^2 c2 + t^3 p1, written relative to p0 so that t = 0 gives
// p0 exactly and coinciding points give that point exactly. Callers wanting p1 exactly use p1 itself.
inline Vector3 CubicBezierPoint(Vector3 p0, Vector3 c1, Vector3 c2, Vector3 p1, float t) {
    float s = 1.0f - t;
    return p0 + (c1 - p0) * (3.0f * s * s * t) + (c2 - p0) * (3.0f * s * t * t) + (p1 - p0) * (t * t * t);
}

}  // namespace engine
