/*
 * Static entry points that forward physics queries and settings to the current PhysicsWorld. With
 * no current world, raycasts log an error and miss, getters return fixed defaults and setters do
 * nothing. QueryBatch brackets a scope of queries, and RegisterPhysicsTypes makes the components
 * known to the Registry.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Collide and the other explicit choices override the world's setting; only UseGlobal reads it.
bool HitsTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers
                                                   : q == QueryTriggerInteraction::Collide;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) {
        Log::Error("Physics.Raycast: no running world; nothing is hit.");
        return false;
    }
    // The trigger choice is resolved here, so the world receives a plain bool.
    return w->Raycast(ray, hit, maxDistance, HitsTriggers(*w, triggers));
}

bool Physics::Raycast(const Ray& ray, float maxDistance, QueryTriggerInteraction triggers) {
    // The caller only wants the yes or no, but the main overload needs somewhere to write the hit.
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, triggers);
}

Vector3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->GetGravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(Vector3 g) {
    // Without a world the value is dropped, not stored for a later one.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // True matches no stored setting; it is just the answer when there is no world to ask.
    return w ? w->queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitTriggers = hit;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

// Remembers the world so that the destructor ends the batch on the same one that began it, even if
// the current world changes in between. That world must outlive this object.
QueryBatch::QueryBatch() : world_(World::Current()) {
    if (world_) world_->GetSystem<PhysicsWorld>().BeginQueryBatch();
}

QueryBatch::~QueryBatch() {
    // Skipped when no world was current at construction, which keeps begin and end calls paired.
    if (world_) world_->GetSystem<PhysicsWorld>().EndQueryBatch();
}

// Must run before anything looks these components up by name in the Registry.
void RegisterPhysicsTypes() {
    Registry::RegisterComponent<BoxCollider>("BoxCollider");
    Registry::RegisterComponent<SphereCollider>("SphereCollider");
    Registry::RegisterComponent<CapsuleCollider>("CapsuleCollider");
    Registry::RegisterComponent<Rigidbody>("Rigidbody");
    Registry::RegisterComponent<CharacterJoint>("CharacterJoint");
}

}  // namespace engine
