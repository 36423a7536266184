// Character joints: bodies stay joined under gravity; the joined pair collides only when asked.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::CharacterJoint;
using engine::Rigidbody;
using engine::Vector3;

using Joints = PhysicsTest;

// A kinematic shoulder at the origin and an arm hanging from it, joined at the shoulder.
struct Arm {
    engine::GameObject* shoulder;
    engine::GameObject* arm;
    // Sits on the arm, with the shoulder as its connected body.
    CharacterJoint* joint;
};

// Even the default arm overlaps the shoulder: its top is at -0.6 + 0.5 = -0.1, above the
// shoulder's bottom at -0.15. The tests rely on the joint to keep this pair from colliding.
Arm MakeArm(PhysicsTest& t, engine::World& w, Vector3 armSize = {0.3f, 1, 0.3f}) {
    (void)t;
    Arm a;
    a.shoulder = w.CreateObject("Shoulder");
    a.shoulder->AddComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    a.shoulder->AddComponent<Rigidbody>()->isKinematic = true;
    a.shoulder->AddComponent<ContactLog>();
    a.arm = w.CreateObject("Arm");
    a.arm->transform->SetPosition({0, -0.6f, 0});
    a.arm->AddComponent<engine::BoxCollider>()->size = armSize;
    // Added directly rather than through Box(), so gravity keeps its default, which the falling
    // tests need to be on.
    a.arm->AddComponent<Rigidbody>();
    a.arm->AddComponent<ContactLog>();
    a.joint = a.arm->AddComponent<CharacterJoint>();
    // In the arm's local space: -0.6 + 0.6 = 0 puts the anchor at the shoulder's centre.
    a.joint->anchor = {0, 0.6f, 0};
    a.joint->connectedBody = a.shoulder->GetComponent<Rigidbody>();
    return a;
}

TEST_F(Joints, JoinedBodiesStayTogetherUnderGravity) {
    Arm a = MakeArm(*this, *world_);
    // Two seconds, in which an unjoined arm would fall almost 20 units.
    Step(100);
    Vector3 anchorNow = a.arm->transform->TransformPoint(a.joint->anchor);
    EXPECT_LT(Vector3::Distance(anchorNow, {0, 0, 0}), 0.05f);
    EXPECT_GT(a.arm->transform->GetPosition().y, -0.7f);
}

TEST_F(Joints, TwoDynamicBodiesFallTogether) {
    Arm a = MakeArm(*this, *world_);
    // Changed before the first step, so both bodies are dynamic from the start.
    a.shoulder->GetComponent<Rigidbody>()->isKinematic = false;
    a.joint->enableCollision = false;
    Step(50);
    Vector3 anchorNow = a.arm->transform->TransformPoint(a.joint->anchor);
    // Measured against the shoulder's current position, because the joint point now falls with it.
    EXPECT_LT(Vector3::Distance(anchorNow, a.shoulder->transform->GetPosition()), 0.05f);
    EXPECT_LT(a.shoulder->transform->GetPosition().y, -4);  // both really fell
}

TEST_F(Joints, WithoutAConnectionTheBodyFallsFree) {
    Arm a = MakeArm(*this, *world_);
    Step(10);
    a.joint->SetEnabled(false);
    Step(40);
    // Free fall for 0.8 seconds is about 3.1 units, while a joint that still held would keep the
    // arm near -0.6.
    EXPECT_LT(a.arm->transform->GetPosition().y, -2);
}

// The parameter is both the setting and the expected outcome.
class JointCollision : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JointCollision, JoinedBodiesCollideOnlyWhenEnabled) {
    // The arm overlaps the shoulder a little; only an enabled collision reports it.
    Arm a = MakeArm(*this, *world_, {0.3f, 1.4f, 0.3f});
    a.joint->enableCollision = GetParam();
    Step(3);
    bool collided = !HooksOf("Shoulder").empty();
    EXPECT_EQ(collided, GetParam()) << ::testing::PrintToString(Hooks());
}

INSTANTIATE_TEST_SUITE_P(EnableCollision, JointCollision, ::testing::Bool());

TEST_F(Joints, EnablingCollisionAtRunTimeTakesEffect) {
    Arm a = MakeArm(*this, *world_, {0.3f, 1.4f, 0.3f});
    Step(3);
    // The flag has not been touched here, so this also fixes its default as off.
    EXPECT_TRUE(HooksOf("Shoulder").empty());
    a.joint->enableCollision = true;
    Step();
    // Exactly one enter hook, after one step, although the pair already overlapped when the flag
    // changed.
    EXPECT_EQ(HooksOf("Shoulder"), std::vector<std::string>{"Shoulder collision-enter Arm"});
}

}  // namespace
}  // namespace physicstest
