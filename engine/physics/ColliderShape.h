// ColliderShape: a collider's geometry resolved into world space (scale applied), plus the exact
// geometric queries on it. Shared by the colliders (ClosestPoint, bounds) and the physics world.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct ColliderShape {
    enum class Type { Box, Sphere, Capsule };
    Type type = Type::Box;
    Vector3 center;        // world position of the shape's centre
    Quaternion rotation;   // world rotation of the shape's local axes
    Vector3 halfExtents;   // box
    float radius = 0;      // sphere, capsule
    float halfHeight = 0;  // capsule: half the distance between the cap centres
    int axis = 1;          // capsule: 0 = X, 1 = Y, 2 = Z

    // Nearest point of the solid shape; a point inside is returned unchanged.
    Vector3 ClosestPoint(Vector3 p) const;
    bool Contains(Vector3 p, float tolerance = 1e-5f) const;
    Bounds WorldBounds() const;
    bool IsFinite() const;
    // Same dimensions (not pose), within a relative tolerance.
    bool SameSize(const ColliderShape& o) const;
};

}  // namespace engine
