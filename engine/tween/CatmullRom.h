// Uniform Catmull-Rom segment: runs from b (u = 0) to c (u = 1), shaped by the neighbours a and d.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

// P(u) = 1/2 [2b + (c - a)u + (2a - 5b + 4c - d)u^2 + (-a + 3b - 3c + d)u^3], written relative to b so
// that u = 0 gives b exactly and coinciding points give that point exactly (no drift off a flat height).
inline Vector3 CatmullRomPoint(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u) {
    Vector3 da = a - b, dc = c - b, dd = d - b;
    Vector3 k1 = dc - da;
    Vector3 k2 = da * 2.0f + dc * 4.0f - dd;
    Vector3 k3 = dd - da - dc * 3.0f;
    return b + (k1 + (k2 + k3 * u) * u) * (u * 0.5f);
}

// dP/du.
inline Vector3 CatmullRomTangent(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u) {
    Vector3 da = a - b, dc = c - b, dd = d - b;
    Vector3 k1 = dc - da;
    Vector3 k2 = da * 2.0f + dc * 4.0f - dd;
    Vector3 k3 = dd - da - dc * 3.0f;
    return (k1 + (k2 * 2.0f + k3 * (3.0f * u)) * u) * 0.5f;
}

}  // namespace engine
