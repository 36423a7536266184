/*
 * Connects the physics components to the Bullet simulation and runs its steps. Adding a component
 * creates a record and links the two to each other; Bullet objects are made later, when a sync
 * finds the record. A fixed step syncs the scene, applies forces, simulates, writes poses back and
 * then calls the contact hooks. Ray casts sync by themselves, once per batch if one is open.
 * Removal has to detach a record from Bullet and from other records before the record is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld_internal.h"

namespace engine {

using physics_detail::Access;
using physics_detail::BodyRecord;
using physics_detail::ColliderRecord;
using physics_detail::JointRecord;

namespace {

// Destroys the record, so pointers to it must be gone by now.
template <class R>
void EraseRecord(std::vector<std::unique_ptr<R>>& list, R* record) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == record; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_detail::Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components can outlive the system only when a world is torn down oddly; unlink them.
    for (auto& c : impl_->colliders) {
        Access::System(*c->collider) = nullptr;
        Access::Record(*c->collider) = nullptr;
    }
    for (auto& b : impl_->bodies) {
        Access::System(*b->rb) = nullptr;
        Access::Record(*b->rb) = nullptr;
    }
    for (auto& j : impl_->joints) {
        Access::System(*j->joint) = nullptr;
        Access::Record(*j->joint) = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    World* w = World::Current();
    return w ? &w->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    physics_detail::Impl& im = *impl_;
    im.fixedDelta = dt;
    // Poses change in this step, so a batch left open across it syncs again at its next cast.
    im.batchSynced = false;
    im.Sync();
    im.ApplyForces(dt);
    // No sub-stepping: the World's fixed loop already runs one step per fixed interval.
    im.world.stepSimulation(dt, 0);
    im.WriteBack();
    // Comes last because hooks may change or remove objects; by then the Transforms hold the new
    // poses.
    im.DispatchContacts(im.CollectPairs());
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers) {
    return impl_->Raycast(ray, hit, maxDistance, hitTriggers);
}

void PhysicsWorld::BeginQueryBatch() {
    ++impl_->queryBatches;
}

void PhysicsWorld::EndQueryBatch() {
    // Batches nest, and only the end of the outermost one drops the synced state; an end without a
    // beginning is ignored.
    if (impl_->queryBatches > 0 && --impl_->queryBatches == 0) impl_->batchSynced = false;
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
    impl_->world.updateAabbs();
}

Vector3 PhysicsWorld::GetGravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vector3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(physics_detail::ToBt(g));
    // Bullet passes new world gravity on to active bodies alone; the rebuild this forces also
    // reaches sleeping ones and wakes the dynamic ones.
    for (auto& b : impl_->bodies)
        b->appliedMass = -1;  // re-apply per-body gravity at the next sync
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider& c) {
    if (Access::Record(c)) return;
    auto rec = std::make_unique<ColliderRecord>();
    // Ids grow and are not reused, so a pair key cannot come to mean a later collider.
    rec->id = impl_->nextId++;
    rec->collider = &c;
    rec->tag.collider = rec.get();
    Access::System(c) = this;
    Access::Record(c) = rec.get();
    impl_->byId[rec->id] = rec.get();
    impl_->colliders.push_back(std::move(rec));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderRecord* rec = Access::Record(c);
    Access::System(c) = nullptr;
    Access::Record(c) = nullptr;
    if (!rec) return;
    impl_->Unplace(*rec);
    // Without this, the pair map would keep an id that no longer has a record.
    impl_->ForgetPairs(rec->id);
    impl_->byId.erase(rec->id);
    EraseRecord(impl_->colliders, rec);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (Access::Record(rb)) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &rb;
    rec->tag.body = rec.get();
    Access::System(rb) = this;
    Access::Record(rb) = rec.get();
    impl_->bodies.push_back(std::move(rec));
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyRecord* rec = Access::Record(rb);
    Access::System(rb) = nullptr;
    Access::Record(rb) = nullptr;
    if (!rec) return;
    // Constraints and compounds refer to the body, so both are detached before it is freed. The
    // colliders lose their owner and look for a new one at the next sync.
    for (auto& j : impl_->joints)
        if (j->a == rec || j->b == rec) impl_->DropConstraint(*j);
    for (auto& c : impl_->colliders)
        if (c->owner == rec) impl_->Unplace(*c);
    // A body that comes back starts at rest, as after a fresh activation.
    Access::StoredVelocity(rb) = {};
    Access::StoredAngularVelocity(rb) = {};
    impl_->RemoveFromWorld(*rec);
    EraseRecord(impl_->bodies, rec);
}

void PhysicsWorld::AddJoint(CharacterJoint& j) {
    if (Access::Record(j)) return;
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &j;
    Access::System(j) = this;
    Access::Record(j) = rec.get();
    impl_->joints.push_back(std::move(rec));
}

void PhysicsWorld::RemoveJoint(CharacterJoint& j) {
    JointRecord* rec = Access::Record(j);
    Access::System(j) = nullptr;
    Access::Record(j) = nullptr;
    if (!rec) return;
    // The constraint has to leave the Bullet world before the record that owns it is destroyed.
    impl_->DropConstraint(*rec);
    EraseRecord(impl_->joints, rec);
}

}  // namespace engine
