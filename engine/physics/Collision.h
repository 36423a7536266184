// What a collision hook receives: the other side of the contact, seen from the receiving object.
#pragma once

#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;        // points from the other collider towards this one
    float separation = 0;  // negative when penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, if any
    // The other body's object when it has a body, else the other collider's object.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the other side minus this side's, just before the contact.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
