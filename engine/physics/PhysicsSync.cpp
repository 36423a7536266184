// Brings the Bullet world up to date with the scene: placements, shapes, masses and poses.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld_internal.h"

namespace engine::physics_detail {
namespace {

// Bodies and separate collider objects share one group; which kinds may meet is decided in
// PairFilter, and a mask of 0 shuts out a body without solid colliders.
constexpr int GROUP = btBroadphaseProxy::DefaultFilter;
constexpr int MASK_ALL = btBroadphaseProxy::AllFilter;
// Smallest half extent Bullet is given, so a flat or zero-scaled shape stays well formed.
constexpr float MIN_EXTENT = 1e-4f;
constexpr float POSE_TOLERANCE = 1e-5f;

// Returns a mass Bullet can divide by: zero, negative and non-finite values become 1. The error is
// logged once until the mass is valid again.
float SafeMass(BodyRecord& b) {
    float m = b.rb->mass;
    if (std::isfinite(m) && m > 0) {
        b.reportedBadMass = false;
        return m;
    }
    if (!b.reportedBadMass) {
        Log::Error(Describe(*b.rb) + " has mass " + std::to_string(m) + "; it must be above 0, using 1.");
        b.reportedBadMass = true;
    }
    return 1;
}

// The engine's drag scales velocity by (1 - drag * dt) each step; Bullet damps by (1 - d)^dt.
float DampingFor(float drag, float dt) {
    // The negated tests also catch NaN. With drag 0.5 and dt 0.02, keep is 0.99 and the result is
    // 1 - 0.99^50, about 0.395; Bullet's (1 - 0.395)^0.02 gives 0.99 back. Drag of 1 / dt or more
    // stops the body within a step.
    if (!(drag > 0) || !(dt > 0)) return 0;
    float keep = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

// A quaternion and its negative are the same rotation, hence the absolute value of the dot
// product: both 1 and -1 count as equal.
bool Close(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() <= POSE_TOLERANCE * POSE_TOLERANCE &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1) <= POSE_TOLERANCE;
}

// Looked up by pointer each time, because removing a child reorders the others and a stored index
// would go stale.
int ChildIndex(const btCompoundShape& compound, const btCollisionShape* shape) {
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i) == shape) return i;
    return -1;
}

}  // namespace

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::string Describe(const Component& c) {
    const ComponentType* t = Registry::TypeOfComponent(c);
    return (t ? t->name : std::string("Component")) + " on '" + c.gameObject->name + "'";
}

// The child's pose as seen from the parent, with scale left out: a parent at (1, 0, 0) without
// rotation and a child at (3, 0, 0) give (2, 0, 0).
btTransform Relative(Vector3 p, Quaternion q, Vector3 childP, Quaternion childQ) {
    Quaternion inv = Quaternion::Inverse(q);
    return ToBt(inv * (childP - p), inv * childQ);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    std::unique_ptr<btConvexInternalShape> shape;
    float smallest = 0;
    switch (s.type) {
        case ColliderShape::Type::Box: {
            Vector3 he{std::max(s.halfExtents.x, MIN_EXTENT), std::max(s.halfExtents.y, MIN_EXTENT),
                       std::max(s.halfExtents.z, MIN_EXTENT)};
            shape = std::make_unique<btBoxShape>(ToBt(he));
            smallest = std::min({he.x, he.y, he.z});
            break;
        }
        case ColliderShape::Type::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, MIN_EXTENT));
        case ColliderShape::Type::Capsule: {
            // Bullet's capsule height is the distance between the cap centres, without the caps:
            // radius 0.5 and halfHeight 0.5 give a height of 1 and a total length of 2.
            float r = std::max(s.radius, MIN_EXTENT), h = s.halfHeight * 2;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    // Bullet keeps the margin inside the box; a margin wider than a thin box would turn it inside out.
    if (shape && smallest < shape->getMargin()) shape->setMargin(smallest * 0.5f);
    return shape;
}

// Finds the collider behind a Bullet object. A separate object names it in its tag; a body needs
// the child index, and the child shape's user pointer leads to the record. Callers must expect
// null.
ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) {
    auto* tag = object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
    if (!tag) return nullptr;
    if (tag->collider) return tag->collider;
    if (!tag->body || !tag->body->compound) return nullptr;
    const btCompoundShape& compound = *tag->body->compound;
    int n = compound.getNumChildShapes();
    if (childIndex < 0 || childIndex >= n) {
        // Without a usable index the answer is clear only if the compound has a single child.
        if (n != 1) return nullptr;
        childIndex = 0;
    }
    return static_cast<ColliderRecord*>(compound.getChildShape(childIndex)->getUserPointer());
}

// Bullet asks this when two bounding boxes begin to overlap and then keeps the pair. A change of
// body kind therefore has to take the proxies out and add them again, as SyncBody does.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto side = [](btBroadphaseProxy* p, BodyKind& kind, bool& trigger) -> const BodyRecord* {
        auto* tag = static_cast<const ObjectTag*>(
            static_cast<btCollisionObject*>(p->m_clientObject)->getUserPointer());
        if (!tag) return nullptr;
        // Solid shapes alone go into a body's compound, so a body's side is never a trigger; its
        // triggers come in as separate objects.
        if (tag->body) {
            kind = tag->body->kind;
            trigger = false;
            return tag->body;
        }
        kind = tag->collider->Kind();
        trigger = tag->collider->isTrigger;
        return tag->collider->owner;
    };
    BodyKind k0 = BodyKind::None, k1 = BodyKind::None;
    bool t0 = false, t1 = false;
    const BodyRecord* b0 = side(p0, k0, t0);
    const BodyRecord* b1 = side(p1, k1, t1);
    // Colliders of one body do not meet each other, which also keeps a body out of its own
    // triggers.
    if (b0 && b0 == b1) return false;
    if (t0 || t1) return k0 != BodyKind::None || k1 != BodyKind::None;
    return k0 == BodyKind::Dynamic || k1 == BodyKind::Dynamic;
}

Impl::Impl() {
    world.setGravity(ToBt(gravity));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

// Constraints refer to bodies, and unplacing a collider reaches into its owner's compound and
// proxy, so the bodies go last.
Impl::~Impl() {
    for (auto& j : joints)
        DropConstraint(*j);
    for (auto& c : colliders)
        Unplace(*c);
    for (auto& b : bodies)
        RemoveFromWorld(*b);
}

// ---------------------------------------------------------------- sync

void Impl::Sync() {
    // The order matters. Bodies come first because placing a collider needs its owner's compound;
    // colliders then mark the bodies whose shape changed, which are rebuilt once however many
    // colliders changed. Joints come last, when both bodies exist at their current poses.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        SyncBody(*bodies[i]);
    for (std::size_t i = 0; i < colliders.size(); ++i)
        SyncCollider(*colliders[i]);
    for (auto& b : bodies)
        if (b->shapeDirty) RebuildBody(*b);
    for (auto& j : joints)
        SyncJoint(*j);
}

// The nearest Rigidbody at or above the collider wins. One that has no record is passed over and
// the search goes on upwards.
BodyRecord* Impl::OwnerOf(const Collider& c) const {
    for (Transform* t = c.transform; t; t = t->GetParent())
        if (Rigidbody* rb = t->gameObject->GetComponent<Rigidbody>())
            if (BodyRecord* rec = Access::Record(*rb)) return rec;
    return nullptr;
}

void Impl::SyncBody(BodyRecord& b) {
    Rigidbody& rb = *b.rb;
    BodyKind kind = rb.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (!b.body) {
        b.compound = std::make_unique<btCompoundShape>();
        b.empty = std::make_unique<btEmptyShape>();
        // There is no motion state: SyncBodyPose and WriteBack carry the poses between Transform
        // and body. The mass of 1 is a placeholder that AddToWorld replaces.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.empty.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.tag);
        // Bullet's own thresholds would put slow movers to sleep.
        b.body->setSleepingThresholds(0.1f, 0.1f);
        b.kind = kind;
        Vector3 p = rb.transform->GetPosition();
        Quaternion q = rb.transform->GetRotation();
        if (Finite(p) && Finite(q)) b.body->setCenterOfMassTransform(ToBt(p, q));
        b.pose = p;
        b.rotation = q;
        b.hasPose = true;
        b.body->setLinearVelocity(ToBt(Access::StoredVelocity(rb)));
        b.body->setAngularVelocity(ToBt(Access::StoredAngularVelocity(rb)));
        b.shapeDirty = true;
        AddToWorld(b);
    } else if (kind != b.kind) {
        // Flags and mass are set while the body is out of the world, in AddToWorld. The colliders
        // unplaced below lose their owner, and SyncCollider places them again later in the same
        // Sync.
        RemoveFromWorld(b);
        b.kind = kind;
        // Pairs were filtered by kind: every placement of this body's colliders is redone.
        for (auto& c : colliders)
            if (c->owner == &b) Unplace(*c);
        b.shapeDirty = true;
        AddToWorld(b);
    }
    float drag = DampingFor(rb.drag, fixedDelta), angular = DampingFor(rb.angularDrag, fixedDelta);
    if (drag != b.appliedDrag || angular != b.appliedAngularDrag) {
        b.body->setDamping(drag, angular);
        b.appliedDrag = drag;
        b.appliedAngularDrag = angular;
    }
    if (rb.useGravity != b.appliedGravity || rb.mass != b.appliedMass) b.shapeDirty = true;
    SyncBodyPose(b);
}

// Tells a Transform moved from outside apart from one moved by the simulation: WriteBack stores
// the pose it wrote, so a difference here means somebody else moved the object. A dynamic body is
// then teleported and woken, and otherwise left to Bullet.
void Impl::SyncBodyPose(BodyRecord& b) {
    Vector3 p = b.rb->transform->GetPosition();
    Quaternion q = b.rb->transform->GetRotation();
    if (!Finite(p) || !Finite(q)) {
        if (!b.reportedBadPose)
            Log::Error(Describe(*b.rb) +
                       " has a position or rotation that is not a finite number; its body stays "
                       "where it was.");
        b.reportedBadPose = true;
        return;
    }
    b.reportedBadPose = false;
    if (b.kind == BodyKind::Kinematic) {
        // Only the current pose: Bullet derives the kinematic velocity from the previous one.
        b.body->setWorldTransform(ToBt(p, q));
    } else if (p != b.pose || q != b.rotation) {
        b.body->setCenterOfMassTransform(ToBt(p, q));
        b.body->setInterpolationWorldTransform(ToBt(p, q));
        b.body->activate(true);
    }
    b.pose = p;
    b.rotation = q;
}

void Impl::SyncCollider(ColliderRecord& c) {
    Collider& col = *c.collider;
    const char* problem = col.DataProblem();
    if (problem && problem != c.reportedProblem)
        Log::Error(Describe(col) + ": " + problem + "; a minimal size is used instead.");
    c.reportedProblem = problem;
    ColliderShape shape = col.WorldShape();
    if (!shape.IsFinite()) {
        if (!c.reportedBadPose)
            Log::Error(
                Describe(col) +
                " has a position, rotation or scale that is not a finite number; it is left out of physics.");
        c.reportedBadPose = true;
        Unplace(c);
        return;
    }
    c.reportedBadPose = false;
    BodyRecord* owner = OwnerOf(col);
    bool trigger = col.isTrigger;
    // A new owner, trigger state or size changes the Bullet shape or the object that carries it,
    // so the collider is placed anew. A mere move takes the cheaper path below.
    if (!c.placed || owner != c.owner || trigger != c.isTrigger || !shape.SameSize(c.shape)) {
        Unplace(c);
        Place(c, shape, owner, trigger);
        return;
    }
    c.shape = shape;
    if (c.object) {
        c.object->setWorldTransform(ToBt(shape.center, shape.rotation));
        return;
    }
    btTransform local = Relative(owner->rb->transform->GetPosition(), owner->rb->transform->GetRotation(),
                                 shape.center, shape.rotation);
    // The local pose is worked out from world poses and picks up rounding while the body moves;
    // the tolerance in Close keeps that from updating the child at each sync.
    int index = ChildIndex(*owner->compound, c.btShape.get());
    if (index >= 0 && !Close(owner->compound->getChildTransform(index), local))
        owner->compound->updateChildTransform(index, local, true);
}

// Expects an unplaced collider. A solid one with a body becomes a child of the body's compound; a
// trigger, or a solid one without a body, gets a collision object of its own.
void Impl::Place(ColliderRecord& c, const ColliderShape& shape, BodyRecord* owner, bool trigger) {
    c.shape = shape;
    c.isTrigger = trigger;
    c.owner = owner;
    c.btShape = MakeShape(shape);
    // ColliderOf reads this pointer to get from a compound child back to its collider.
    c.btShape->setUserPointer(&c);
    if (!trigger && owner) {
        btTransform local = Relative(owner->rb->transform->GetPosition(), owner->rb->transform->GetRotation(),
                                     shape.center, shape.rotation);
        owner->compound->addChildShape(local, c.btShape.get());
        owner->solidCount++;
        owner->shapeDirty = true;
    } else {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.btShape.get());
        c.object->setWorldTransform(ToBt(shape.center, shape.rotation));
        c.object->setUserPointer(&c.tag);
        // Bullet skips pairs in which both objects are inactive. A trigger stays active, so it
        // still notices a sleeping body, while a static collider sleeps and is tested only against
        // active objects.
        if (trigger) {
            c.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
            c.object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            c.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            c.object->setActivationState(ISLAND_SLEEPING);
        }
        world.addCollisionObject(c.object.get(), GROUP, MASK_ALL);
    }
    c.placed = true;
}

// Undoes Place in either form, and does nothing harmful to a collider that was not placed. With
// placed false, the next SyncCollider places it again.
void Impl::Unplace(ColliderRecord& c) {
    if (c.object) {
        world.removeCollisionObject(c.object.get());
        c.object.reset();
    } else if (c.placed && c.owner) {
        BodyRecord& b = *c.owner;
        b.compound->removeChildShape(c.btShape.get());
        b.solidCount--;
        b.shapeDirty = true;
        // Manifold points name children by index, which the removal reorders.
        if (b.body && b.body->getBroadphaseHandle())
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                      &dispatcher);
    }
    // Freed only now, because the collision object or the compound pointed at the shape until the
    // removal above.
    c.btShape.reset();
    c.owner = nullptr;
    c.placed = false;
}

// Applies whatever depends on the set of solid colliders, the mass or gravity. Callers set
// shapeDirty instead of calling it, so several changes cost one rebuild per Sync.
void Impl::RebuildBody(BodyRecord& b) {
    b.shapeDirty = false;
    Rigidbody& rb = *b.rb;
    btCollisionShape* shape =
        b.solidCount > 0 ? static_cast<btCollisionShape*>(b.compound.get()) : b.empty.get();
    if (b.body->getCollisionShape() != shape) b.body->setCollisionShape(shape);
    if (b.solidCount > 0) b.compound->recalculateLocalAabb();
    if (btBroadphaseProxy* proxy = b.body->getBroadphaseHandle()) {
        // A body with no solid collider only carries its triggers; it never meets anything itself.
        proxy->m_collisionFilterMask = b.solidCount > 0 ? MASK_ALL : 0;
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    }
    float m = SafeMass(b);
    // The raw value is stored, not the corrected one: for a mass of 0, storing the 1 in use would
    // differ from rb.mass at each sync and rebuild the body again and again.
    b.appliedMass = rb.mass;
    b.appliedGravity = rb.useGravity;
    if (b.kind == BodyKind::Kinematic) {
        b.body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        // Without a solid shape there is nothing to compute inertia from, so a tenth of the mass
        // stands in on each axis: mass 2 gives 0.2.
        btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);
        if (b.solidCount > 0) b.compound->calculateLocalInertia(m, inertia);
        b.body->setMassProps(m, inertia);
    }
    if (rb.useGravity) {
        b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet turns this acceleration into a force using the current mass, so it has to follow
        // setMassProps.
        b.body->setGravity(ToBt(gravity));
    } else {
        // The flag keeps Bullet from putting the world's gravity back when the body is added again
        // or the world's gravity changes.
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    }
    b.body->updateInertiaTensor();
    if (b.kind == BodyKind::Dynamic) b.body->activate(true);
}

// Expects b.kind to be set already, since flags, mass and activation follow from it before Bullet
// sees the body. A body already in the world is left alone.
void Impl::AddToWorld(BodyRecord& b) {
    if (b.inWorld) return;
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kind == BodyKind::Kinematic) {
        b.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->setMassProps(0, btVector3(0, 0, 0));
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A mass of zero left from kinematic use marks the body static; Bullet would not simulate it.
        b.body->setCollisionFlags(flags);
        b.body->setMassProps(SafeMass(b), b.body->getLocalInertia());
        b.body->forceActivationState(ACTIVE_TAG);
    }
    world.addRigidBody(b.body.get(), GROUP, b.solidCount > 0 ? MASK_ALL : 0);
    b.inWorld = true;
}

void Impl::RemoveFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// The pairs vanish without an exit event, as DispatchContacts finds exits by looking through this
// map.
void Impl::ForgetPairs(std::uint64_t id) {
    std::erase_if(pairs, [id](const auto& p) { return p.first.a == id || p.first.b == id; });
}

// ---------------------------------------------------------------- step

void Impl::ApplyForces(float dt) {
    for (auto& rec : bodies) {
        BodyRecord& b = *rec;
        Vector3* f = Access::PendingForce(*b.rb);
        Vector3* t = Access::PendingTorque(*b.rb);
        if (b.kind == BodyKind::Dynamic) {
            float m = SafeMass(b);
            // Slot 0 is a force, 1 an acceleration, 2 an impulse and 3 a direct velocity change.
            // With mass 2 and dt 0.02, a force of 10 adds 0.1 and an impulse of 10 adds 5.
            Vector3 dv = f[0] * (dt / m) + f[1] * dt + f[2] / m + f[3];
            // The world inertia depends on the rotation, which SyncBodyPose may just have changed.
            b.body->updateInertiaTensor();
            btVector3 dw =
                b.body->getInvInertiaTensorWorld() * ToBt(t[0] * dt + t[2]) + ToBt(t[1] * dt + t[3]);
            if (dv != Vector3{} || !dw.fuzzyZero()) {
                b.body->setLinearVelocity(b.body->getLinearVelocity() + ToBt(dv));
                b.body->setAngularVelocity(b.body->getAngularVelocity() + dw);
                b.body->activate(true);
            }
            btVector3 w = b.body->getAngularVelocity();
            float limit = std::max(0.0f, b.rb->maxAngularVelocity);
            // Scales the spin down and keeps its axis: a limit of 7 and a speed of 14 give a
            // factor of 0.5.
            if (w.length() > limit) b.body->setAngularVelocity(w * (limit / w.length()));
            // Kept from before the solver changes it, so that DispatchContacts can report the
            // speed at which two objects met.
            b.preStepVelocity = FromBt(b.body->getLinearVelocity());
        }
        // Cleared for kinematic bodies too, or forces gathered meanwhile would all act at once
        // when the body turns dynamic.
        for (int i = 0; i < 4; ++i)
            f[i] = t[i] = {};
    }
}

void Impl::WriteBack() {
    for (auto& rec : bodies) {
        BodyRecord& b = *rec;
        if (b.kind != BodyKind::Dynamic || !b.inWorld || !b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        Transform& tr = *b.rb->transform;
        tr.SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        // Read back from the Transform, since a parent's transform may round the values;
        // SyncBodyPose compares exactly and would take the difference for an outside move.
        b.pose = tr.GetPosition();
        b.rotation = tr.GetRotation();
    }
}

}  // namespace engine::physics_detail
