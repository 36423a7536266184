// Bullet-side state of the physics world: one record per registered collider, body and joint.
// Static and trigger colliders get a collision object of their own; the solid colliders of a body
// are children of its compound shape, each child shape pointing back to its collider record.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
inline btTransform ToBt(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

enum class BodyKind { None, Kinematic, Dynamic };

struct BodyRecord;
struct ColliderRecord;

// User pointer of every Bullet collision object: exactly one of the two is set.
struct ObjectTag {
    BodyRecord* body = nullptr;
    ColliderRecord* collider = nullptr;
};

struct ColliderRecord {
    std::uint64_t id = 0;
    Collider* collider = nullptr;
    bool placed = false;
    bool isTrigger = false;
    BodyRecord* owner = nullptr;
    ColliderShape shape;  // as last applied
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // static or trigger colliders only
    ObjectTag tag;
    const char* reportedProblem = nullptr;
    bool reportedBadPose = false;

    BodyKind Kind() const;
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    BodyKind kind = BodyKind::Dynamic;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> body;
    ObjectTag tag;
    bool inWorld = false;
    bool shapeDirty = true;
    int solidCount = 0;
    float appliedMass = -1;
    bool appliedGravity = false;
    float appliedDrag = -1, appliedAngularDrag = -1;
    Vector3 gravityApplied;
    // Pose as last written to (or read from) the transform; a different transform pose means code
    // moved the body.
    bool hasPose = false;
    Vector3 pose;
    Quaternion rotation;
    Vector3 preStepVelocity;
    bool reportedBadPose = false;
    bool reportedBadMass = false;
};

inline BodyKind ColliderRecord::Kind() const {
    return owner ? owner->kind : BodyKind::None;
}

struct JointSettings {
    Rigidbody* a = nullptr;
    Rigidbody* b = nullptr;
    bool enableCollision = false;
    float swing1 = 0, swing2 = 0, twist = 0;
    bool operator==(const JointSettings&) const = default;
};

struct JointRecord {
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    JointSettings applied;
    // Frames fixed at the first connection, so re-connecting keeps the original rest pose.
    std::uint64_t framesFor[2] = {0, 0};
    btTransform frameA, frameB;
    const char* reportedProblem = nullptr;
};

struct PairKey {
    std::uint64_t a = 0, b = 0;  // a < b
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};

struct PairData {
    std::vector<ContactPoint> contacts;  // from a's side
};

// Reaches the private links between components and their records.
struct Access {
    static PhysicsWorld*& System(Collider& c) { return c.system_; }
    static ColliderRecord*& Record(Collider& c) { return c.record_; }
    static PhysicsWorld*& System(Rigidbody& r) { return r.system_; }
    static BodyRecord*& Record(Rigidbody& r) { return r.record_; }
    static BodyRecord* Record(const Rigidbody& r) { return r.record_; }
    static PhysicsWorld*& System(CharacterJoint& j) { return j.system_; }
    static JointRecord*& Record(CharacterJoint& j) { return j.record_; }
    static Vector3* PendingForce(Rigidbody& r) { return r.pendingForce_; }
    static Vector3* PendingTorque(Rigidbody& r) { return r.pendingTorque_; }
    static Vector3& StoredVelocity(Rigidbody& r) { return r.velocity_; }
    static Vector3& StoredAngularVelocity(Rigidbody& r) { return r.angularVelocity_; }
    static Impl& Of(PhysicsWorld& w) { return *w.impl_; }
};

// Decides which broadphase pairs can ever produce a hook.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct Impl {
    Impl();
    ~Impl();

    // Bullet's default pools (4096 manifolds and algorithms) are a few MB touched up front, which was
    // a noticeable part of starting a world; a board has a few dozen contacts, and Bullet allocates
    // beyond its pools when they run out.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    btDefaultCollisionConfiguration config{SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    Vector3 gravity{0, -9.81f, 0};
    float fixedDelta = 0.02f;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::unordered_map<std::uint64_t, ColliderRecord*> byId;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::map<PairKey, PairData> pairs;
    std::uint64_t nextId = 1;
    int queryBatches = 0;      // open QueryBatch scopes
    bool batchSynced = false;  // synced for the open batch

    // PhysicsSync.cpp
    void Sync();
    void SyncBody(BodyRecord& b);
    void SyncCollider(ColliderRecord& c);
    void Place(ColliderRecord& c, const ColliderShape& shape, BodyRecord* owner, bool trigger);
    void Unplace(ColliderRecord& c);
    void RebuildBody(BodyRecord& b);
    void SyncBodyPose(BodyRecord& b);
    void AddToWorld(BodyRecord& b);
    void RemoveFromWorld(BodyRecord& b);
    void ForgetPairs(std::uint64_t colliderId);
    BodyRecord* OwnerOf(const Collider& c) const;
    void ApplyForces(float dt);
    void WriteBack();

    // PhysicsJoints.cpp
    void SyncJoint(JointRecord& j);
    void DropConstraint(JointRecord& j);

    // PhysicsContacts.cpp
    std::map<PairKey, PairData> CollectPairs() const;
    void DispatchContacts(std::map<PairKey, PairData> now);

    // PhysicsQuery.cpp
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers);
};

// The collider a contact or ray hit on a Bullet object stands for (child index for bodies).
ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex);
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s);
// Local pose of a world pose inside a body posed at (p, q).
btTransform Relative(Vector3 p, Quaternion q, Vector3 childP, Quaternion childQ);
bool Finite(Vector3 v);
bool Finite(Quaternion q);
std::string Describe(const Component& c);

}  // namespace engine::physics_detail
