/*
 * Ties a collider's lifetime to the physics world and answers geometric queries by building a
 * fresh WorldShape each call. Removal goes through system_, not the current world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (system_) system_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (system_) system_->RemoveCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The walk starts at the collider's own object. Inactive or disabled bodies are skipped, so an
    // ancestor's body can take over.
    for (Transform* t = transform; t; t = t->GetParent())
        if (Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled())
            return rb;
    return nullptr;
}

Bounds Collider::GetBounds() const {
    return WorldShape().WorldBounds();
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    return WorldShape().ClosestPoint(point);
}

}  // namespace engine
