// SphereCollider: a sphere around `center`; the radius scales with the largest axis of the scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
    const char* DataProblem() const override;

    static void Reflect(Reflector<SphereCollider>& r) {
        ReflectBase(r);
        r.Field("center", &SphereCollider::center);
        r.Field("radius", &SphereCollider::radius);
    }
};

}  // namespace engine
