// Closest points and bounds on the real shapes, under the transform's pose and scale.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Vector3;

// Both points are in world space.
struct ClosestCase {
    const char* name;
    Vector3 query;
    Vector3 expected;
};

// A box of size (2, 2, 2) at (10, 0, 0), turned 45 degrees about Y and scaled 2 along its local X.
class BoxClosestPoint : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {};

// Scale 2 stretches the half length along local X from 1 to 2, while local Y and Z keep 1.
// ClosestPoint is called without a Step, so it must use the transform as it stands now.
TEST_P(BoxClosestPoint, IsOnTheTurnedScaledBox) {
    engine::GameObject* go = Box("Box", Kind::S, {10, 0, 0}, {2, 2, 2});
    go->transform->SetEulerAngles({0, 45, 0});
    go->transform->SetLocalScale({2, 1, 1});
    Vector3 got = go->GetComponent<engine::BoxCollider>()->ClosestPoint(GetParam().query);
    EXPECT_NEAR(got.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(got.y, GetParam().expected.y, 1e-4f);
    EXPECT_NEAR(got.z, GetParam().expected.z, 1e-4f);
}

// The box's local X (half length 2) runs along (1, 0, -1)/sqrt2 in the world, local Z along (1, 0, 1)/sqrt2.
const float R = 0.70710678f;
// Each query is turned into the box's axes, clamped to the half lengths and turned back. Corner:
// the offset (20, 30, 0) is about 14.1 along both local X and local Z, clamped to 2 and 1, with y
// clamped to 1. Back in the world that is 10 + 3R = 12.12 in x and -R = -0.71 in z.
const ClosestCase BOX_CASES[] = {
    {"InsideIsItself", {10.5f, 0.5f, 0.2f}, {10.5f, 0.5f, 0.2f}},
    {"Above", {10, 5, 0}, {10, 1, 0}},
    {"AlongLocalX", {10 + 10 * R, 0, -10 * R}, {10 + 2 * R, 0, -2 * R}},
    {"AlongLocalZ", {10 + 10 * R, 0, 10 * R}, {10 + R, 0, R}},
    {"Corner", {30, 30, 0}, {10 + 2 * R + R, 1, -2 * R + R}},
};

INSTANTIATE_TEST_SUITE_P(Points, BoxClosestPoint, ::testing::ValuesIn(BOX_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

using Geometry = PhysicsTest;

TEST_F(Geometry, SphereAndCapsuleClosestPoints) {
    engine::GameObject* s = world_->CreateObject("Sphere");
    s->transform->SetLocalScale({1, 3, 1});  // the largest axis scales the radius
    auto* sphere = s->AddComponent<engine::SphereCollider>();
    Vector3 p = sphere->ClosestPoint({10, 0, 0});
    // Radius 0.5 times the largest scale, 3, gives 1.5 even along X, whose own scale is 1.
    EXPECT_NEAR(p.x, 1.5f, 1e-5f);
    EXPECT_EQ(sphere->ClosestPoint({0.2f, 0.2f, 0}), (Vector3{0.2f, 0.2f, 0}));

    engine::GameObject* c = world_->CreateObject("Capsule");
    c->transform->SetPosition({0, 0, 10});
    auto* capsule = c->AddComponent<engine::CapsuleCollider>();  // radius 0.5, height 2 along Y
    // The straight part spans y from -0.5 to 0.5, so at 0.3 the nearest point keeps its height and
    // lies one radius out. Above it the round cap takes over, topping out at 0.5 + 0.5 = 1.
    Vector3 side = capsule->ClosestPoint({5, 0.3f, 10});
    EXPECT_NEAR(side.x, 0.5f, 1e-5f);
    EXPECT_NEAR(side.y, 0.3f, 1e-5f);
    Vector3 top = capsule->ClosestPoint({0, 9, 10});
    EXPECT_NEAR(top.y, 1, 1e-5f);
}

TEST_F(Geometry, BoundsEncloseTheTurnedBox) {
    engine::GameObject* go = Box("Box", Kind::S, {1, 2, 3}, {2, 2, 2});
    auto* box = go->GetComponent<engine::BoxCollider>();
    // A centre on the turning axis is not moved by the rotation, so the bounds' centre is simply 2
    // + 1 = 3 in y.
    box->center = {0, 1, 0};
    go->transform->SetEulerAngles({0, 45, 0});
    engine::Bounds b = box->GetBounds();
    EXPECT_NEAR(b.center.y, 3, 1e-5f);
    // A half width of 1 turned by 45 degrees reaches cos 45 + sin 45 = 2R, about 1.41, along world
    // X and Z.
    EXPECT_NEAR(b.extents.x, 2 * R, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1, 1e-5f);
    EXPECT_NEAR(b.extents.z, 2 * R, 1e-4f);
}

// Components and fields are looked up by text here, so renaming one in code without keeping its
// registered name fails this test.
TEST_F(Geometry, SceneFieldsAreRegistered) {
    const engine::ComponentType* t = engine::Registry::Find("BoxCollider");
    ASSERT_NE(t, nullptr);
    for (const char* f : {"center", "size", "isTrigger"})
        EXPECT_NE(t->record.FindField(f), nullptr) << f;
    for (const char* name : {"Rigidbody", "CharacterJoint", "SphereCollider", "CapsuleCollider", "Camera"})
        EXPECT_NE(engine::Registry::Find(name), nullptr) << name;
}

}  // namespace
}  // namespace physicstest
