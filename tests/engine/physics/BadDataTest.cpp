// Bad data never crashes: it logs a clear error once and the physics stays usable.
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Vector3;

// NaN compares false with everything, itself included, so a plain range check can let it through.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

using BadData = PhysicsTest;

// Matching on a fragment lets tests pin how often an error is logged without fixing its full
// wording. A message counts once even if it contains the fragment twice.
int ErrorsContaining(const engine::Log::Capture& c, const std::string& part) {
    int n = 0;
    for (const auto& m : c.Messages(engine::LogType::Error))
        if (m.find(part) != std::string::npos) ++n;
    return n;
}

TEST_F(BadData, ZeroOrNegativeBoxSizeLogsOnceAndStillWorks) {
    engine::Log::Capture capture;
    engine::GameObject* flat = Box("Flat", Kind::S, {0, 0, 0}, {2, 0, 2});
    Box("Inverted", Kind::S, {5, 0, 0}, {-1, -1, -1});
    // Three steps, because an error repeated on each step would then be counted three times
    // instead of once.
    Step(3);
    EXPECT_EQ(ErrorsContaining(capture, "BoxCollider on 'Flat'"), 1);
    EXPECT_EQ(ErrorsContaining(capture, "BoxCollider on 'Inverted'"), 1);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(engine::Ray({0, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject, flat);
    ASSERT_TRUE(engine::Physics::Raycast(engine::Ray({5, 5, 0}, {0, -1, 0}), hit));
    // Size -1 behaves as 1, so the top face lies at half of that, 0.5.
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);  // a negative size acts as its magnitude
}

TEST_F(BadData, NonFinitePoseLeavesAStaticColliderOutUntilFixed) {
    engine::Log::Capture capture;
    engine::GameObject* go = Box("Lost", Kind::S, {0, 0, 0});
    go->transform->SetPosition({NaN, 0, 0});
    Step(3);
    EXPECT_EQ(ErrorsContaining(capture, "'Lost'"), 1);
    EXPECT_FALSE(engine::Physics::Raycast(engine::Ray({0, 5, 0}, {0, -1, 0})));
    // No Step follows this move, so the raycast itself has to see the repaired pose.
    go->transform->SetPosition({0, 0, 0});
    EXPECT_TRUE(engine::Physics::Raycast(engine::Ray({0, 5, 0}, {0, -1, 0})));
}

TEST_F(BadData, NonFinitePoseOfADynamicBodyIsReplacedByItsLastPose) {
    engine::Log::Capture capture;
    engine::GameObject* go = Box("Lost", Kind::D, {0, 2, 0});
    // The first step gives the body a good pose to fall back on once the position turns NaN.
    Step();
    go->transform->SetPosition({NaN, 0, 0});
    Step();
    EXPECT_GE(ErrorsContaining(capture, "'Lost'"), 1);
    // Exact equality works because the body does not fall here; the joint test below has to switch
    // useGravity on to get a fall.
    EXPECT_EQ(go->transform->GetPosition(), (Vector3{0, 2, 0}));
    EXPECT_TRUE(engine::Physics::Raycast(engine::Ray({0, 5, 0}, {0, -1, 0})));
}

TEST_F(BadData, ForcesOnInactiveBodiesOrNonFiniteForcesAreRefused) {
    engine::Log::Capture capture;
    engine::GameObject* go = Box("Body", Kind::D, {0, 0, 0});
    auto* rb = go->GetComponent<engine::Rigidbody>();
    go->SetActive(false);
    // Refused, not queued: if this impulse were kept until the object is active again, the
    // velocity checked at the end would not be zero.
    rb->AddForce({0, 10, 0}, engine::ForceMode::Impulse);
    go->SetActive(true);
    rb->AddForce({NaN, 0, 0}, engine::ForceMode::Impulse);
    rb->SetVelocity({0, NaN, 0});
    Step();
    EXPECT_EQ(ErrorsContaining(capture, "inactive"), 1);
    // One error for the NaN force and one for the NaN velocity.
    EXPECT_EQ(ErrorsContaining(capture, "not a finite number"), 2);
    EXPECT_EQ(rb->GetVelocity(), (Vector3{0, 0, 0}));
    EXPECT_EQ(go->transform->GetPosition(), (Vector3{0, 0, 0}));
}

TEST_F(BadData, NonPositiveMassFallsBackToOne) {
    engine::Log::Capture capture;
    auto* rb = Box("Body", Kind::D, {0, 0, 0})->GetComponent<engine::Rigidbody>();
    rb->mass = 0;
    // With the mass taken as 1, an impulse of 2 gives a velocity change of 2 / 1 = 2. Dividing by
    // the real mass of 0 would give infinity.
    rb->AddForce({0, 2, 0}, engine::ForceMode::Impulse);
    Step(2);
    EXPECT_NEAR(rb->GetVelocity().y, 2, 1e-4f);
    EXPECT_EQ(ErrorsContaining(capture, "mass"), 1);
}

// Covers both incomplete joints: Limb has a body but nothing to connect to, while Lone is
// connected to Limb but has no Rigidbody of its own.
TEST_F(BadData, JointWithoutConnectedBodyLogsAndJoinsNothing) {
    engine::Log::Capture capture;
    engine::GameObject* go = Box("Limb", Kind::D, {0, 0, 0});
    go->GetComponent<engine::Rigidbody>()->useGravity = true;
    go->AddComponent<engine::CharacterJoint>();
    engine::GameObject* lone = world_->CreateObject("Lone");
    lone->AddComponent<engine::CharacterJoint>()->connectedBody = go->GetComponent<engine::Rigidbody>();
    Step(25);
    EXPECT_EQ(ErrorsContaining(capture, "has no connected body"), 1);
    EXPECT_EQ(ErrorsContaining(capture, "needs a Rigidbody"), 1);
    // Falling freely proves that neither joint took hold; one that pinned Limb to the world or to
    // Lone would keep it near its start.
    EXPECT_LT(go->transform->GetPosition().y, -0.5f);
}

TEST_F(BadData, NonFiniteRayHitsNothing) {
    engine::Log::Capture capture;
    Box("Target", Kind::S, {0, 0, 0});
    engine::RaycastHit hit;
    // The same ray with valid numbers would hit Target, so each miss comes from one bad input: a
    // NaN origin, a zero direction, then a NaN maximum distance.
    EXPECT_FALSE(engine::Physics::Raycast(engine::Ray({NaN, 5, 0}, {0, -1, 0}), hit));
    EXPECT_FALSE(engine::Physics::Raycast(engine::Ray({0, 5, 0}, {0, 0, 0}), hit));
    EXPECT_FALSE(engine::Physics::Raycast(engine::Ray({0, 5, 0}, {0, -1, 0}), hit, NaN));
    // Three refused rays but two messages, so the count is not one per call.
    EXPECT_EQ(ErrorsContaining(capture, "Raycast"), 2);
}

}  // namespace
}  // namespace physicstest
