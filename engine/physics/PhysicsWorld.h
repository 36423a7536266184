// PhysicsWorld: the World's physics system (Bullet underneath). Each fixed step it brings the
// simulation up to date with the scene (colliders, bodies and joints added, removed or changed;
// kinematic bodies and static colliders moved to their transforms), applies pending forces, steps
// once, writes dynamic poses back to their transforms and sends the contact hooks.
//
// Contact hooks go to every component (disabled ones too) of the object that owns each collider's
// body (or of the collider's object when static): trigger enter/exit when either collider is a
// trigger and one side has a body; collision enter when neither is a trigger and one side is a
// dynamic body. A collider that is disabled or whose object goes inactive drops out at once,
// without an exit hook.
#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class CharacterJoint;
class Collider;
class Rigidbody;
namespace physics_detail {
struct Access;
struct Impl;
}  // namespace physics_detail

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running world's physics (created on first use); null without a running world.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;

    // Nearest hit along the ray within maxDistance, skipping any collider that contains the origin.
    // Sees every change made to transforms and colliders so far.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers);
    // Applies pending scene changes to the simulation now (queries do this themselves).
    void SyncTransforms();
    // Between these (nested allowed) queries bring the simulation up to date only at the first of them
    // (see QueryBatch in Physics.h).
    void BeginQueryBatch();
    void EndQueryBatch();

    Vector3 GetGravity() const;
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = true;

    // For the physics components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddJoint(CharacterJoint& j);
    void RemoveJoint(CharacterJoint& j);

private:
    friend struct physics_detail::Access;
    std::unique_ptr<physics_detail::Impl> impl_;
};

}  // namespace engine
