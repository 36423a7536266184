// The nearest thing a ray cast found.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;  // from the ray origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The hit body's transform when the collider has one, else the collider's own.
    Transform* transform = nullptr;
};

}  // namespace engine
