/*
 * Gathers the physics parts of a ragdoll once, then throws each body with its own random impulse.
 * Awake fills the three lists by walking the tree under RagdollRoot. EnableRagdoll works only on
 * those lists, so it must come after Awake, and parts added to the tree later are not thrown.
 */
#include "game/crowd/RagdollEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace trailtown {

using engine::Random;
using engine::Vector3;

void RagdollEnabler::Awake() {
    if (!RagdollRoot) {
        engine::Log::Warning("Ragdoll '" + gameObject->name + "' has no RagdollRoot; it will not move");
        return;
    }
    Collect(*RagdollRoot);
}

// By the objects' own active flags: while the copy is being created its children do not yet count
// as active in the hierarchy.
void RagdollEnabler::Collect(engine::Transform& node) {
    engine::GameObject& go = *node.gameObject;
    // Cuts off the whole branch: the children of an inactive object are not visited, even if their
    // own flags are on.
    if (!go.ActiveSelf()) return;
    for (auto* b : go.GetComponents<engine::Rigidbody>())
        Rigidbodies.push_back(b);
    for (auto* j : go.GetComponents<engine::CharacterJoint>())
        Joints.push_back(j);
    for (auto* c : go.GetComponents<engine::Collider>())
        Colliders.push_back(c);
    for (engine::Transform* child : node.Children())
        Collect(*child);
}

Vector3 RagdollEnabler::ThrowImpulse(int mMin, int mMax, float yMin, float yMax) {
    int m = Random::Range(mMin, mMax);
    float x = Random::Range(-0.01f, 0.01f);
    float y = Random::Range(yMin, yMax);
    float z = Random::Range(-0.2f, 0.3f);
    Vector3 d{x, y, z};
    float len = d.Magnitude();
    // A vector of almost no length has no usable direction, so it gives no throw instead of a
    // division by nearly zero. After normalising, the y range sets the tilt and m alone the
    // strength: y 0.1 with z 0.3 points about (0, 0.32, 0.95), mostly sideways, while y from 10 to
    // 20 swamps x and z and points almost straight up.
    Vector3 dir = len > 0.00001f ? d / len : Vector3::Zero();
    return dir * static_cast<float>(m);
}

void RagdollEnabler::EnableRagdoll(int num) {
    if (num == 1) {
        for (auto& j : Joints)
            if (j) j->enableCollision = true;
        for (auto& c : Colliders)
            if (c) c->SetEnabled(true);
        for (auto& b : Rigidbodies) {
            if (!b) continue;
            b->AddForce(ThrowImpulse(5, 10, 0.1f, 0.5f), engine::ForceMode::Impulse);
            b->SetVelocity(Vector3::Zero());
            b->useGravity = true;
        }
    } else if (num == 2) {
        // This case only adds the impulse; joints, colliders and gravity stay as they are.
        for (auto& b : Rigidbodies)
            if (b) b->AddForce(ThrowImpulse(8, 20, 10, 20), engine::ForceMode::Impulse);
    }
}

}  // namespace trailtown
