// Forces, gravity and pose write-back of dynamic bodies.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

// Equals the 0.02f that Step() passes to the world for each frame. The expected values below are
// computed from it, so the two must change together.
constexpr float DT = 0.02f;

// One row per generated test. The name becomes part of the test's name, so it must be unique
// within the table and made of letters and digits.
struct ModeCase {
    const char* name;
    ForceMode mode;
    float mass;
    float push;
    float expectedSpeed;  // upward, after one step
};

// Joins the physics fixture with a ModeCase parameter, so the test body runs in a fresh world for
// each row.
class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, OneStepChangesVelocityByTheModesRule) {
    const ModeCase& c = GetParam();
    auto* rb = Box("Body", Kind::D, {0, 0, 0})->GetComponent<Rigidbody>();
    rb->mass = c.mass;
    rb->AddForce({0, c.push, 0}, c.mode);
    Step();
    EXPECT_NEAR(rb->GetVelocity().y, c.expectedSpeed, 1e-4f);
    // The push is purely along Y, so any X speed would mean the force was misdirected.
    EXPECT_NEAR(rb->GetVelocity().x, 0, 1e-6f);
    // Applied once: the next step keeps the speed.
    Step();
    EXPECT_NEAR(rb->GetVelocity().y, c.expectedSpeed, 1e-4f);
}

// The four rules as numbers, with a step of 0.02: Impulse divides by mass (2 / 4 = 0.5), Force
// multiplies by the step and divides by mass (10 * 0.02 / 2 = 0.1), Acceleration ignores mass (10
// * 0.02 = 0.2), and VelocityChange ignores both (3). The two Impulse rows differ only in mass,
// which shows that the division takes place.
const ModeCase MODES[] = {
    {"ImpulseUnitMass", ForceMode::Impulse, 1, 2, 2},
    {"ImpulseHeavy", ForceMode::Impulse, 4, 2, 0.5f},
    {"Force", ForceMode::Force, 2, 10, 10 * DT / 2},
    {"Acceleration", ForceMode::Acceleration, 2, 10, 10 * DT},
    {"VelocityChange", ForceMode::VelocityChange, 5, 3, 3},
};

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes, ::testing::ValuesIn(MODES),
                         [](const auto& info) { return std::string(info.param.name); });

using Forces = PhysicsTest;

// The impulse adds 1 on Y, given a default mass of 1, and the velocity change adds (1, 1). Both
// are pending when the step runs, so Y must reach 2, and a later call must not replace an earlier
// one even in another mode.
TEST_F(Forces, ForcesOfOneFrameAddUp) {
    auto* rb = Box("Body", Kind::D, {0, 0, 0})->GetComponent<Rigidbody>();
    rb->AddForce({0, 1, 0}, ForceMode::Impulse);
    rb->AddForce({1, 1, 0}, ForceMode::VelocityChange);
    Step();
    EXPECT_NEAR(rb->GetVelocity().x, 1, 1e-5f);
    EXPECT_NEAR(rb->GetVelocity().y, 2, 1e-5f);
}

TEST_F(Forces, KinematicBodiesIgnoreForcesAndFollowTheirTransform) {
    engine::GameObject* go = Box("Body", Kind::K, {0, 0, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    // Box() turns gravity off, so it is turned on again here to prove that a kinematic body
    // ignores it too.
    rb->useGravity = true;
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    rb->AddTorque({0, 100, 0}, ForceMode::Impulse);
    Step(5);
    // Compared exactly: not even a rounding-sized drift is accepted after five steps.
    EXPECT_EQ(go->transform->GetPosition(), (Vector3{0, 0, 0}));
    go->transform->SetPosition({1, 0, 0});
    Step();
    // The step must leave the position set by code alone and not write an older pose back over it.
    EXPECT_EQ(go->transform->GetPosition(), (Vector3{1, 0, 0}));
    EXPECT_NEAR(rb->GetAngularVelocity().Magnitude(), 0, 1e-6f);
}

TEST_F(Forces, TorqueAndOffCentreForceSpinTheBody) {
    auto* spun = Box("Spun", Kind::D, {0, 0, 0})->GetComponent<Rigidbody>();
    spun->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    // Ten units from the first body, so the two unit boxes cannot touch and disturb each other's
    // spin.
    auto* pushed = Box("Pushed", Kind::D, {10, 0, 0})->GetComponent<Rigidbody>();
    pushed->AddForceAtPosition({0, 0, 1}, {11, 0, 0}, ForceMode::Impulse);
    Step();
    // Angular drag 0.05 takes a thousandth per step.
    EXPECT_NEAR(spun->GetAngularVelocity().y, 1, 2e-3f);
    // An off-centre impulse still gives the full linear change, 1 / mass 1 = 1, besides the spin.
    EXPECT_NEAR(pushed->GetVelocity().z, 1, 1e-5f);
    // (p - centre) x F = (1, 0, 0) x (0, 0, 1) points along -Y.
    EXPECT_LT(pushed->GetAngularVelocity().y, -0.1f);
}

TEST_F(Forces, ExplosionFallsOffWithDistanceAndStopsAtItsRadius) {
    // 3.9 and 4.1 bracket the radius of 4, to catch a cut-off placed slightly wrong.
    const float distances[] = {1, 2, 3.9f, 4.1f, 8};
    std::vector<Rigidbody*> bodies;
    // Several of these boxes overlap where they are created. That does no harm because they are
    // moved apart before the first step.
    for (float d : distances)
        bodies.push_back(Box("At" + std::to_string(d), Kind::D, {d, 0, 0})->GetComponent<Rigidbody>());
    // Far apart on z so they never touch each other.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->transform->SetPosition({distances[i], 0, 10.0f * static_cast<float>(i)});
    // Each body gets its own explosion, centred on its own z row. The rows are 10 apart and the
    // radius is 4.
    for (std::size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->AddExplosionForce(10, {0, 0, 10.0f * static_cast<float>(i)}, 4, 0, ForceMode::Impulse);
    Step();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // Linear falloff 10 * (1 - d / 4): distance 1 gives 7.5, 2 gives 5, 3.9 gives 0.25, and
        // 4.1 and 8 give nothing. Without the cut-off the formula would turn negative and pull the
        // body inwards.
        float want = distances[i] > 4 ? 0 : 10 * (1 - distances[i] / 4);
        EXPECT_NEAR(bodies[i]->GetVelocity().x, want, 1e-4f) << "distance " << distances[i];
        EXPECT_NEAR(bodies[i]->GetVelocity().y, 0, 1e-6f);
    }
}

TEST_F(Forces, ExplosionUpwardsModifierLiftsThePush) {
    auto* rb = Box("Body", Kind::D, {2, 0, 0})->GetComponent<Rigidbody>();
    // The modifier 2 lowers the origin of the push by 2. The body at (2, 0, 0) is then pushed
    // along (2, 2, 0), so X and Y each get 10 / sqrt(2), about 7.07.
    rb->AddExplosionForce(10, {0, 0, 0}, 0, 2, ForceMode::VelocityChange);
    Step();
    // Radius 0: no falloff; direction from (0, -2, 0) to the body.
    Vector3 v = rb->GetVelocity();
    EXPECT_NEAR(v.Magnitude(), 10, 1e-3f);
    EXPECT_NEAR(v.x, v.y, 1e-3f);
}

TEST_F(Forces, GravityMakesABodyFall) {
    engine::GameObject* go = Box("Body", Kind::D, {0, 0, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    rb->useGravity = true;
    // 50 steps of 0.02 make one second. Updating speed before position gives 9.81 * 0.0004 * 1275
    // = 5.0 instead of 4.905, which the tolerance of 0.15 allows.
    Step(50);
    // Half g t squared after a second, within what one-step integration drifts.
    EXPECT_NEAR(go->transform->GetPosition().y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb->GetVelocity().y, -9.81f, 0.05f);
    EXPECT_EQ(engine::Physics::Gravity(), (Vector3{0, -9.81f, 0}));
}

TEST_F(Forces, NoGravityWhenTurnedOffAndBackOn) {
    engine::GameObject* go = Box("Body", Kind::D, {0, 0, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    Step(10);
    // Exactly zero, since without gravity nothing acts on the body.
    EXPECT_EQ(go->transform->GetPosition().y, 0);
    rb->useGravity = true;
    Step(10);
    // The flag must take effect on a body that has already been simulated. 0.2 seconds of fall is
    // about 0.2 units, well past the limit of 0.1.
    EXPECT_LT(go->transform->GetPosition().y, -0.1f);
}

TEST_F(Forces, DynamicPoseIsWrittenBackAndCodeMovesAreKept) {
    engine::GameObject* go = Box("Body", Kind::D, {0, 0, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    rb->SetAngularVelocity({0, 2, 0});
    Step();
    EXPECT_NEAR(go->transform->GetPosition().x, 1 * DT, 1e-5f);
    // 2 rad/s for 0.02 s is 0.04 rad, about 2.29 degrees. Angle() is compared in degrees, hence
    // the conversion.
    EXPECT_NEAR(engine::Quaternion::Angle(go->transform->GetRotation(), engine::Quaternion::Identity()),
                2 * DT * engine::Mathf::RAD2DEG, 0.05f);
    // Moved by code between steps: the body continues from there.
    go->transform->SetPosition({5, 0, 0});
    Step();
    // The speed of 1 set before the move must survive it, so one step adds 0.02 to the new
    // position.
    EXPECT_NEAR(go->transform->GetPosition().x, 5 + DT, 1e-4f);
}

TEST_F(Forces, DynamicChildFollowsItsBodyThroughTheHierarchy) {
    engine::GameObject* parent = world_->CreateObject("Parent");
    parent->transform->SetPosition({0, 3, 0});
    engine::GameObject* go = Box("Body", Kind::D, {0, 3, 0});
    // Parented after Box() has placed the body at world y 3. The checks below need SetParent to
    // keep the world position, which makes the local y start at 0.
    go->transform->SetParent(parent->transform);
    go->GetComponent<Rigidbody>()->SetVelocity({0, -1, 0});
    Step(10);
    EXPECT_NEAR(go->transform->GetPosition().y, 3 - 10 * DT, 1e-4f);
    // The world position drops from 3 to 2.8 while the parent stays put, so the written-back pose
    // must appear as -0.2 in local space.
    EXPECT_NEAR(go->transform->GetLocalPosition().y, -10 * DT, 1e-4f);
}

TEST_F(Forces, NoStepsAtTimeScaleZero) {
    engine::GameObject* go = Box("Body", Kind::D, {0, 0, 0});
    go->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    // Must already hold for the first of the five steps, because the position is expected to stay
    // exactly 0.
    world_->time.pendingTimeScale = 0;
    Step(5);
    EXPECT_EQ(go->transform->GetPosition().x, 0);
}

}  // namespace
}  // namespace physicstest
