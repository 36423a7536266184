// BoxCollider: an oriented box of `size` around `center`, both in the object's local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    ColliderShape WorldShape() const override;
    const char* DataProblem() const override;

    static void Reflect(Reflector<BoxCollider>& r) {
        ReflectBase(r);
        r.Field("center", &BoxCollider::center);
        r.Field("size", &BoxCollider::size);
    }
};

}  // namespace engine
