/*
 * Pins down the rotation and hierarchy rules of Transform. Parameterised cases send Euler angles
 * through a quaternion and back, while the other tests build small hierarchies in a World of their
 * own and check world and local values after each move. Many steps start from the pose the
 * previous one left, so the order of the statements matters.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Checks each axis by itself, so a failure shows which one is off and the test still carries on.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
    Vector3 set;
    Vector3 readBack;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, ComponentsLieInZeroTo360) {
    Vector3 e = Quaternion::Euler(GetParam().set).EulerAngles();
    ExpectNear(e, GetParam().readBack, 2e-3f);
}

// Angles are taken modulo 360, so 400 reads back as 40 and -10 as 350. A pitch of 120 passes the
// vertical, so the same rotation comes back as pitch 60 with yaw and roll of 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerReadBack,
    ::testing::Values(EulerCase{{-90, 0, 0}, {270, 0, 0}}, EulerCase{{0, -30, 0}, {0, 330, 0}},
                      EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{0, 0, 360}, {0, 0, 0}},
                      EulerCase{{30, 400, -10}, {30, 40, 350}}, EulerCase{{120, 0, 0}, {60, 180, 180}}));

TEST(TransformTest, QuarterTurnAboutYMapsForwardOntoRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
}

TEST(TransformTest, WorldValuesComposeThroughParents) {
    World w;
    GameObject* parent = w.CreateObject("p");
    GameObject* child = w.CreateObject("c");
    parent->transform->SetPosition({10, 0, 0});
    parent->transform->SetEulerAngles({0, 90, 0});
    parent->transform->SetLocalScale({2, 2, 2});
    child->transform->SetParent(parent->transform, false);
    child->transform->SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled by 2 and yawed onto +X, then moved by 10, giving x = 12.
    ExpectNear(child->transform->GetPosition(), {12, 0, 0});
    ExpectNear(child->transform->Forward(), Vector3::Right());

    child->transform->SetPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0); the yaw leaves it alone and the scale of 2
    // halves it to 2.5.
    ExpectNear(child->transform->GetLocalPosition(), {0, 2.5f, 0});

    // Re-parenting keeps the world pose by default.
    child->transform->SetParent(nullptr);
    ExpectNear(child->transform->GetPosition(), {10, 5, 0});
    ExpectNear(child->transform->GetLocalScale(), {2, 2, 2});
    ExpectNear(child->transform->GetEulerAngles(), {0, 90, 0});
}

TEST(TransformTest, RotateAroundLookAtAndRotateSpaces) {
    World w;
    Transform* t = w.CreateObject("t")->transform;
    t->SetPosition({1, 0, 0});
    // +X turns onto -Z about the up axis, and the object's own yaw turns along with its position.
    t->RotateAround({0, 0, 0}, Vector3::Up(), 90);
    ExpectNear(t->GetPosition(), {0, 0, -1});
    ExpectNear(t->GetEulerAngles(), {0, 90, 0});

    t->SetPosition({0, 0, 0});
    t->LookAt(Vector3{0, 0, -5});
    ExpectNear(t->Forward(), Vector3::Back());
    Quaternion before = t->GetRotation();
    t->LookAt(Vector3{0, 0, 0});  // zero direction: unchanged
    EXPECT_EQ(t->GetRotation(), before);

    t->SetRotation(Quaternion::Euler(0, 90, 0));
    t->Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (world -Z)
    ExpectNear(t->Forward(), Vector3::Down());
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    t->Rotate({90, 0, 0}, Space::World);  // about world X: forward (+X) stays
    ExpectNear(t->Forward(), Vector3::Right());
}

TEST(TransformTest, HierarchyQueriesAndCycles) {
    World w;
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b");
    GameObject* c = w.CreateObject("c");
    b->transform->SetParent(a->transform);
    c->transform->SetParent(b->transform);
    EXPECT_EQ(a->transform->Find("b/c"), c->transform);
    // A path is followed child by child, so a grandchild is not found by its bare name.
    EXPECT_EQ(a->transform->Find("c"), nullptr);
    a->transform->SetParent(c->transform);  // would be a cycle: refused
    EXPECT_EQ(a->transform->GetParent(), nullptr);
    EXPECT_TRUE(c->transform->IsChildOf(*a->transform));
    EXPECT_EQ(c->transform->Root(), a->transform);
}

}  // namespace
