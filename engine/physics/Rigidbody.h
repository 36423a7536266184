// Rigidbody: puts its object (and the colliders on it and below it) under physics control.
// Dynamic bodies are moved by the simulation, which writes their pose back to the transform after
// each step; kinematic bodies follow their transform (tweens, code) and push dynamic ones. Forces
// accumulate and act at the next physics step; they do nothing on kinematic or inactive bodies.
// The centre of mass is the object's origin.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct Access;
struct BodyRecord;
}  // namespace physics_detail

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Radians per second; the older engines' default, which the game's content was tuned against.
    float maxAngularVelocity = 7;

    Vector3 GetVelocity() const;
    void SetVelocity(Vector3 v);
    Vector3 GetAngularVelocity() const;  // radians per second, world space
    void SetAngularVelocity(Vector3 w);
    Vector3 GetPosition() const;
    Quaternion GetRotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Force at the centre of mass plus the torque (position - centre) x force.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `center`, weaker with distance: nothing beyond `radius` (when radius > 0).
    // upwardsModifier lowers the apparent centre, lifting the push.
    void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() final;
    void OnDisable() final;

    static void Reflect(Reflector<Rigidbody>& r) {
        r.Field("mass", &Rigidbody::mass);
        r.Field("drag", &Rigidbody::drag);
        r.Field("angularDrag", &Rigidbody::angularDrag);
        r.Field("useGravity", &Rigidbody::useGravity);
        r.Field("isKinematic", &Rigidbody::isKinematic);
        r.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    }

private:
    friend struct physics_detail::Access;
    bool AcceptsForce(const char* what, Vector3 value) const;

    PhysicsWorld* system_ = nullptr;
    physics_detail::BodyRecord* record_ = nullptr;
    // Used while the body is not simulated, and as its starting state.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    // Pending until the next step, one slot per ForceMode.
    Vector3 pendingForce_[4];
    Vector3 pendingTorque_[4];
};

}  // namespace engine
