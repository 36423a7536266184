// CharacterJoint: a ball-and-socket joint with a twist range and a swing cone, joining the Rigidbody
// on its own object to `connectedBody` (ragdoll limbs). The joint frame sits at `anchor` (local
// space), twisting about `axis` and swinging about `swingAxis`; limits are in degrees. Unless
// `enableCollision` is set, the two joined bodies do not collide with each other.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct Access;
struct JointRecord;
}  // namespace physics_detail

class CharacterJoint : public Component {
public:
    ~CharacterJoint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis{1, 0, 0};
    Vector3 swingAxis{0, 1, 0};
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;
    bool enableCollision = false;

    void OnEnable() final;
    void OnDisable() final;

    static void Reflect(Reflector<CharacterJoint>& r) {
        r.Field("connectedBody", &CharacterJoint::connectedBody);
        r.Field("anchor", &CharacterJoint::anchor);
        r.Field("axis", &CharacterJoint::axis);
        r.Field("swingAxis", &CharacterJoint::swingAxis);
        r.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
        r.Field("highTwistLimit", &CharacterJoint::highTwistLimit);
        r.Field("swing1Limit", &CharacterJoint::swing1Limit);
        r.Field("swing2Limit", &CharacterJoint::swing2Limit);
        r.Field("enableCollision", &CharacterJoint::enableCollision);
    }

private:
    friend struct physics_detail::Access;
    PhysicsWorld* system_ = nullptr;
    physics_detail::JointRecord* record_ = nullptr;
};

}  // namespace engine
