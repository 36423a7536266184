/*
 * Keeps a body's velocities and gathers the pushes meant for it. Velocity calls reach the Bullet
 * body once the record has one; until then they work on the stored fields. Forces and torques are
 * only summed per mode for the next physics step, so several calls before it combine. Enabling
 * joins the running world, while disabling and destruction leave through system_, which is null
 * when there is none to leave.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld_internal.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

Rigidbody::~Rigidbody() {
    if (system_) system_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->RemoveBody(*this);
}

Vector3 Rigidbody::GetVelocity() const {
    return record_ && record_->body ? FromBt(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (!physics_detail::Finite(v)) {
        Log::Error(physics_detail::Describe(*this) + ": velocity is not a finite number; ignored.");
        return;
    }
    velocity_ = v;
    // A kinematic body follows its transform, so the value stays in the field and Bullet is not
    // told.
    if (record_ && record_->body && !isKinematic) {
        record_->body->setLinearVelocity(ToBt(v));
        // Bullet does not move sleeping bodies; without waking it, a resting body would ignore its
        // new velocity.
        record_->body->activate(true);
    }
}

Vector3 Rigidbody::GetAngularVelocity() const {
    return record_ && record_->body ? FromBt(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!physics_detail::Finite(w)) {
        Log::Error(physics_detail::Describe(*this) + ": angular velocity is not a finite number; ignored.");
        return;
    }
    angularVelocity_ = w;
    if (record_ && record_->body && !isKinematic) {
        record_->body->setAngularVelocity(ToBt(w));
        record_->body->activate(true);
    }
}

Vector3 Rigidbody::GetPosition() const {
    return transform->GetPosition();
}

Quaternion Rigidbody::GetRotation() const {
    return transform->GetRotation();
}

// Bad values and inactive bodies are logged and refused, kinematic ones refused silently. One NaN
// let through would spoil the whole pending sum.
bool Rigidbody::AcceptsForce(const char* what, Vector3 value) const {
    if (!physics_detail::Finite(value)) {
        Log::Error(physics_detail::Describe(*this) + ": " + what + " is not a finite number; ignored.");
        return false;
    }
    if (!IsActiveAndEnabled()) {
        Log::Error(physics_detail::Describe(*this) + ": " + what +
                   " on an inactive or disabled body; ignored.");
        return false;
    }
    return !isKinematic;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (AcceptsForce("force", force)) pendingForce_[static_cast<int>(mode)] += force;
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (AcceptsForce("torque", torque)) pendingTorque_[static_cast<int>(mode)] += torque;
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!physics_detail::Finite(position)) {
        Log::Error(physics_detail::Describe(*this) + ": force position is not a finite number; ignored.");
        return;
    }
    if (!AcceptsForce("force", force)) return;
    pendingForce_[static_cast<int>(mode)] += force;
    // World-space lever arm: a force (0, 2, 0) applied at offset (1, 0, 0) adds torque (0, 0, 2).
    pendingTorque_[static_cast<int>(mode)] += Vector3::Cross(position - GetPosition(), force);
}

// The older definition: the push acts on the centre of mass, so an explosion never spins a body.
void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        !physics_detail::Finite(center)) {
        Log::Error(physics_detail::Describe(*this) + ": explosion values are not finite numbers; ignored.");
        return;
    }
    Vector3 at = GetPosition();
    float d = Vector3::Distance(at, center);
    if (radius > 0 && d > radius) return;
    // Linear from the real centre: with force 10, radius 4 and distance 1 the falloff is 0.75 and
    // the push 7.5; at distance 4 it is 0. Without a positive radius the force stays full at every
    // distance.
    float falloff = radius > 0 ? 1 - d / radius : 1;
    // Only the direction uses the lowered centre, so upwardsModifier tilts the push without
    // changing its strength.
    Vector3 dir = (at - (center - Vector3{0, upwardsModifier, 0})).Normalized();
    AddForce(dir * (force * falloff), mode);
}

}  // namespace engine
