/*
 * Turns a sphere's local settings into the world-space shape that physics uses, and reports an
 * unusable radius.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape SphereCollider::WorldShape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Sphere;
    s.center = transform->TransformPoint(center);
    s.rotation = transform->GetRotation();
    Vector3 sc = transform->GetLossyScale();
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; mirroring cannot make it negative.
    s.radius = std::fabs(radius) * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
    return s;
}

const char* SphereCollider::DataProblem() const {
    // Tested first because NaN would pass the comparison below.
    if (!std::isfinite(radius)) return "radius is not a finite number";
    if (radius <= 0) return "radius is zero or negative";
    return nullptr;
}

}  // namespace engine
