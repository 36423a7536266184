// CapsuleCollider: a capsule around `center` along `direction` (0 = X, 1 = Y, 2 = Z); `height` is
// the full length, caps included.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape WorldShape() const override;
    const char* DataProblem() const override;

    static void Reflect(Reflector<CapsuleCollider>& r) {
        ReflectBase(r);
        r.Field("center", &CapsuleCollider::center);
        r.Field("radius", &CapsuleCollider::radius);
        r.Field("height", &CapsuleCollider::height);
        r.Field("direction", &CapsuleCollider::direction);
    }
};

}  // namespace engine
