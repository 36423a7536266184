// Ray casts against the Bullet world, reported as engine colliders.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld_internal.h"

namespace engine::physics_detail {
namespace {

// Bullet needs a finite segment; this is far beyond any board.
constexpr float LONGEST_RAY = 1e6f;

// Collects the nearest accepted hit of one ray. The closest fraction starts at 1, the far end of
// the segment, and shrinks with each hit taken.
class NearestHit : public btCollisionWorld::RayResultCallback {
public:
    NearestHit(Vector3 origin, bool hitTriggers) : origin_(origin), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        auto* tag = static_cast<const ObjectTag*>(
            static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        if (!tag) return false;
        // A body's tag has no collider and passes here, since its compound holds solid shapes
        // alone.
        return hitTriggers_ || !tag->collider || !tag->collider->isTrigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in the triangle field; -1 means no child
        // was named.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction rejects the hit without shortening the ray, so a
        // collider behind the one around the origin can still be found.
        if (!c || c->shape.Contains(origin_) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    ColliderRecord* best = nullptr;
    btVector3 normal;

private:
    Vector3 origin_;
    bool hitTriggers_;
};

}  // namespace

bool Impl::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) {
    if (!Finite(ray.origin) || !Finite(ray.direction) || std::isnan(maxDistance)) {
        Log::Error("Physics.Raycast: the ray or distance is not a finite number; nothing is hit.");
        return false;
    }
    Vector3 dir = ray.direction.Normalized();
    if (dir == Vector3{} || maxDistance <= 0) return false;
    // Outside a batch the flag stays false and each cast syncs; inside one, the first cast syncs
    // and the later ones reuse that state.
    if (!batchSynced) {
        Sync();
        world.updateAabbs();
        batchSynced = queryBatches > 0;
    }
    float length = std::min(maxDistance, LONGEST_RAY);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    NearestHit cb(ray.origin, hitTriggers);
    world.rayTest(from, to, cb);
    if (!cb.best) return false;
    ColliderRecord& c = *cb.best;
    // The direction has unit length, so the fraction scales straight to a distance: 0.25 on a ray
    // of 200 is 50.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = ray.origin + dir * hit.distance;
    hit.normal = FromBt(cb.normal.safeNormalize());
    hit.collider = c.collider;
    hit.rigidbody = c.owner ? c.owner->rb : nullptr;
    // A collider that belongs to a body reports the body's transform, which may be a parent of the
    // collider's own.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform : c.collider->transform;
    return true;
}

}  // namespace engine::physics_detail
