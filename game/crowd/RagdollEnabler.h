// A ragdoll figure that replaces a person at a violent end: its limbs become free bodies and are
// thrown with a random impulse, knocked over (1) or blasted upwards (2).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace trailtown {

class RagdollEnabler : public engine::Component {
public:
    // Wiring.
    engine::Ref<engine::Transform> RagdollRoot;

    // State: the active limbs under the root, collected at Awake.
    std::vector<engine::Ref<engine::Rigidbody>> Rigidbodies;
    std::vector<engine::Ref<engine::CharacterJoint>> Joints;
    std::vector<engine::Ref<engine::Collider>> Colliders;

    // Collects the limbs.
    void Awake() override;
    // Right after the copy is made: 1 frees and knocks over the limbs (a collision), 2 blasts them
    // upwards (a bomb or a car crash); anything else does nothing.
    void EnableRagdoll(int num);

    static void Reflect(engine::Reflector<RagdollEnabler>& r) {
        r.Field("RagdollRoot", &RagdollEnabler::RagdollRoot);
    }

    // One throw: magnitude in [mMin, mMax), direction from x in [-0.01, 0.01], y in [yMin, yMax],
    // z in [-0.2, 0.3]. Drawn in that order from the shared random stream.
    static engine::Vector3 ThrowImpulse(int mMin, int mMax, float yMin, float yMax);

private:
    void Collect(engine::Transform& node);
};

}  // namespace trailtown
