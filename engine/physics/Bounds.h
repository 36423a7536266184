// Bounds: an axis-aligned box in world space (centre and half size).
#pragma once

#include <algorithm>

#include "engine/math/Vector.h"

namespace engine {

// A default Bounds is a single point at the origin, not an empty box.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Bounds() = default;
    // Takes the full size and stores half, so Bounds(c, {2, 2, 2}) has extents of 1.
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    // Faces count as inside.
    bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Grows through the corners, then rebuilds centre and extents. Start from a box at a real
    // point, or the origin stays included.
    void Encapsulate(Vector3 p) {
        Vector3 lo = Min(), hi = Max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
};

}  // namespace engine
