// Collider: the base of every collision shape on a GameObject. A collider takes part in physics while
// it is enabled and its object is active; it belongs to the nearest Rigidbody on its object or an
// ancestor (a compound body), or is static when there is none. Triggers report overlaps instead of
// colliding. Shapes follow the transform's position, rotation and lossy scale.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct Access;
struct ColliderRecord;
}  // namespace physics_detail

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;

    // The body this collider moves with: the nearest enabled Rigidbody on its object or above; null
    // for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // World-space axis-aligned box around the shape.
    Bounds GetBounds() const;
    // Nearest point on the shape; a point inside the shape is returned as is.
    Vector3 ClosestPoint(Vector3 point) const;

    // The shape in world space, with the transform's lossy scale applied.
    virtual ColliderShape WorldShape() const = 0;
    // Why the collider's own fields are unusable (non-positive or non-finite size), or empty.
    virtual const char* DataProblem() const { return nullptr; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    template <class T>
    static void ReflectBase(Reflector<T>& r) {
        r.Field("isTrigger", &Collider::isTrigger);
    }

private:
    friend struct physics_detail::Access;
    PhysicsWorld* system_ = nullptr;
    physics_detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
