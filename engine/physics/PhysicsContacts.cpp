// Contact hooks: the set of touching collider pairs after each step, compared with the last one.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld_internal.h"

namespace engine::physics_detail {
namespace {

// Which pairs report anything: triggers need a body on one side, collisions a dynamic body.
bool Reports(const ColliderRecord& a, const ColliderRecord& b, bool trigger) {
    BodyKind ka = a.Kind(), kb = b.Kind();
    if (trigger) return ka != BodyKind::None || kb != BodyKind::None;
    return ka == BodyKind::Dynamic || kb == BodyKind::Dynamic;
}

Vector3 VelocityOf(const ColliderRecord& c) {
    if (!c.owner) return {};
    if (c.owner->kind == BodyKind::Dynamic) return c.owner->preStepVelocity;
    return FromBt(c.owner->body->getLinearVelocity());
}

GameObject* HookTarget(const ColliderRecord& c) {
    return c.owner ? c.owner->rb->gameObject : c.collider->gameObject;
}

}  // namespace

std::map<PairKey, PairData> Impl::CollectPairs() const {
    std::map<PairKey, PairData> out;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRecord* c0 = ColliderOf(m->getBody0(), pt.m_index0);
            ColliderRecord* c1 = ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (c0->owner && c0->owner == c1->owner) continue;
            bool trigger = c0->isTrigger || c1->isTrigger;
            if (!Reports(*c0, *c1, trigger)) continue;
            // Bullet keeps points a little before touching; an overlap needs real penetration.
            if (trigger && pt.getDistance() > 0) continue;
            bool flip = c0->id > c1->id;
            PairKey key{flip ? c1->id : c0->id, flip ? c0->id : c1->id, trigger};
            PairData& data = out[key];
            if (trigger) continue;
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            cp.normal = flip ? -normal : normal;
            cp.separation = pt.getDistance();
            cp.thisCollider = (flip ? c1 : c0)->collider;
            cp.otherCollider = (flip ? c0 : c1)->collider;
            data.contacts.push_back(cp);
        }
    }
    return out;
}

void Impl::DispatchContacts(std::map<PairKey, PairData> now) {
    struct Event {
        PairKey key;
        bool enter;
        PairData data;
    };
    std::vector<Event> events;
    for (const auto& [key, data] : pairs)
        if (key.trigger && !now.count(key)) events.push_back({key, false, {}});
    for (const auto& [key, data] : now)
        if (key.trigger && !pairs.count(key)) events.push_back({key, true, data});
    for (const auto& [key, data] : now)
        if (!key.trigger && !pairs.count(key)) events.push_back({key, true, data});
    pairs = std::move(now);

    // Hooks may disable, deactivate or destroy anything. A pair whose collider dropped out before its
    // turn is skipped; a pair that starts is told to both sides, as the step found it, so that two
    // objects meeting both hear of it even when the first one's handler switches its collider off.
    // Components are held by handle, and one whose object went inactive meanwhile is passed over.
    auto alive = [this](std::uint64_t a, std::uint64_t b) { return byId.count(a) && byId.count(b); };
    struct Delivery {
        std::vector<Ref<Component>> targets;
        Collision collision;
        Collider* other = nullptr;
    };
    for (const Event& e : events) {
        if (!alive(e.key.a, e.key.b)) continue;
        Delivery sides[2];
        for (int side = 0; side < 2; ++side) {
            ColliderRecord& me = *byId[side == 0 ? e.key.a : e.key.b];
            ColliderRecord& other = *byId[side == 0 ? e.key.b : e.key.a];
            Delivery& d = sides[side];
            for (const auto& c : HookTarget(me)->Components())
                d.targets.emplace_back(c.get());
            d.other = other.collider;
            if (!e.key.trigger) {
                d.collision.collider = other.collider;
                d.collision.rigidbody = other.owner ? other.owner->rb : nullptr;
                d.collision.gameObject = HookTarget(other);
                d.collision.transform = d.collision.gameObject->transform;
                // Other minus this, as seen by the receiver.
                d.collision.relativeVelocity = VelocityOf(other) - VelocityOf(me);
                d.collision.contacts = e.data.contacts;
                if (side == 1)
                    for (ContactPoint& cp : d.collision.contacts) {
                        cp.normal = -cp.normal;
                        std::swap(cp.thisCollider, cp.otherCollider);
                    }
            }
        }
        for (Delivery& d : sides)
            for (const Ref<Component>& ref : d.targets) {
                Component* c = ref.Get();
                if (!c || !c->gameObject->ActiveInHierarchy()) continue;
                if (!e.key.trigger)
                    c->OnCollisionEnter(d.collision);
                else if (e.enter)
                    c->OnTriggerEnter(*d.other);
                else
                    c->OnTriggerExit(*d.other);
            }
    }
}

}  // namespace engine::physics_detail
