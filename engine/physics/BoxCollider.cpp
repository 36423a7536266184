/*
 * Resolves the box into world space and checks its authored size.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

ColliderShape BoxCollider::WorldShape() const {
    ColliderShape s;
    s.type = ColliderShape::Type::Box;
    s.center = transform->TransformPoint(center);
    s.rotation = transform->GetRotation();
    Vector3 scaled = Vector3::Scale(size, transform->GetLossyScale());
    // A mirrored scale makes an axis negative, while half extents must stay non-negative for
    // clamping.
    s.halfExtents = {std::fabs(scaled.x) * 0.5f, std::fabs(scaled.y) * 0.5f, std::fabs(scaled.z) * 0.5f};
    return s;
}

const char* BoxCollider::DataProblem() const {
    bool finite = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z);
    if (!finite) return "size is not a finite number";
    // NaN compares false here, which is why the finite test comes first.
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) return "size has a zero or negative axis";
    return nullptr;
}

}  // namespace engine
