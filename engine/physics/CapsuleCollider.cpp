/*
 * Resolves the capsule into world space under non-uniform scale and checks its authored fields.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape CapsuleCollider::WorldShape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Capsule;
    // An out-of-range direction falls back to Y, which also keeps the index into a[] valid.
    s.axis = direction >= 0 && direction <= 2 ? direction : 1;
    s.center = transform->TransformPoint(center);
    s.rotation = transform->GetRotation();
    Vector3 sc = transform->GetLossyScale();
    float a[3] = {std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)};
    float along = a[s.axis];
    // The cross-section must stay round, so the larger of the two other scales wins. Radius 0.5,
    // height 2 and scale (1, 3, 2) along Y give radius 1 and half height 2.
    float across = std::max(a[(s.axis + 1) % 3], a[(s.axis + 2) % 3]);
    s.radius = std::fabs(radius) * across;
    // The caps never overlap: a capsule shorter than its diameter is a sphere.
    s.halfHeight = std::max(0.0f, std::fabs(height) * along * 0.5f - s.radius);
    return s;
}

const char* CapsuleCollider::DataProblem() const {
    if (!std::isfinite(radius) || !std::isfinite(height)) return "radius or height is not a finite number";
    if (radius <= 0 || height <= 0) return "radius or height is zero or negative";
    if (direction < 0 || direction > 2) return "direction is not 0, 1 or 2";
    return nullptr;
}

}  // namespace engine
