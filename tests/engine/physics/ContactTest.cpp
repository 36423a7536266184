// Contact hooks: which pairs report what, enter/exit pairing, and hooks that change the scene.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

using engine::Vector3;

// What a pair must report on both of its sides.
enum class Expect { Nothing, Collision, Trigger };

struct MatrixCase {
    Kind a, b;
    Expect expect;
};

// Test names must be unique within the suite, which holds because MATRIX lists each unordered pair
// once: six kinds give 6 * 7 / 2 = 21 rows.
std::string CaseName(const ::testing::TestParamInfo<MatrixCase>& info) {
    return std::string(KindName(info.param.a)) + "_" + KindName(info.param.b);
}

class ContactMatrix : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

// The engine's callback matrix, written out pair by pair.
const MatrixCase MATRIX[] = {
    {Kind::S, Kind::S, Expect::Nothing},   {Kind::S, Kind::D, Expect::Collision},
    {Kind::S, Kind::K, Expect::Nothing},   {Kind::S, Kind::St, Expect::Nothing},
    {Kind::S, Kind::Dt, Expect::Trigger},  {Kind::S, Kind::Kt, Expect::Trigger},
    {Kind::D, Kind::D, Expect::Collision}, {Kind::D, Kind::K, Expect::Collision},
    {Kind::D, Kind::St, Expect::Trigger},  {Kind::D, Kind::Dt, Expect::Trigger},
    {Kind::D, Kind::Kt, Expect::Trigger},  {Kind::K, Kind::K, Expect::Nothing},
    {Kind::K, Kind::St, Expect::Trigger},  {Kind::K, Kind::Dt, Expect::Trigger},
    {Kind::K, Kind::Kt, Expect::Trigger},  {Kind::St, Kind::St, Expect::Nothing},
    {Kind::St, Kind::Dt, Expect::Trigger}, {Kind::St, Kind::Kt, Expect::Trigger},
    {Kind::Dt, Kind::Dt, Expect::Trigger}, {Kind::Dt, Kind::Kt, Expect::Trigger},
    {Kind::Kt, Kind::Kt, Expect::Trigger},
};

TEST_P(ContactMatrix, BothSidesGetTheHookTheMatrixNames) {
    const MatrixCase& c = GetParam();
    Box("A", c.a, {0, 0, 0});
    // The boxes are 1 wide, so centres 0.6 apart overlap by 0.4 and a single step is enough to
    // report the contact.
    Box("B", c.b, {0.6f, 0, 0});
    Step();
    std::vector<std::string> a = HooksOf("A"), b = HooksOf("B");
    switch (c.expect) {
        case Expect::Nothing:
            // Looks at the whole log, not just at A and B, so a hook from anywhere fails the case.
            EXPECT_TRUE(Hooks().empty()) << ::testing::PrintToString(Hooks());
            break;
        case Expect::Collision:
            // Comparing the full list also rules out a repeated hook or one of the other type.
            EXPECT_EQ(a, std::vector<std::string>{"A collision-enter B"});
            EXPECT_EQ(b, std::vector<std::string>{"B collision-enter A"});
            break;
        case Expect::Trigger:
            EXPECT_EQ(a, std::vector<std::string>{"A trigger-enter B"});
            EXPECT_EQ(b, std::vector<std::string>{"B trigger-enter A"});
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ContactMatrix, ::testing::ValuesIn(MATRIX), CaseName);

using Contacts = PhysicsTest;

TEST_F(Contacts, EnterOncePerContactAndExitOnceWhenItEnds) {
    Box("Wall", Kind::S, {0, 0, 0});
    engine::GameObject* mover = Box("Mover", Kind::Kt, {-3, 0, 0});
    std::vector<std::vector<std::string>> perFrame;
    for (int i = 0; i < 12; ++i) {
        // Starting at -3.1 rather than -3 avoids resting exactly on the touching distance: frame 4
        // is at -1.1, clearly apart, and frame 9 at 1.4. With -3 the mover would stop at exactly
        // -1, where the result hangs on rounding.
        mover->transform->SetPosition({-3.1f + 0.5f * static_cast<float>(i), 0, 0});
        // Cleared before the step, so each entry holds just the hooks of its own frame.
        Hooks().clear();
        Step();
        perFrame.push_back(HooksOf("Mover"));
    }
    // Overlapping while |x| < 1: frames 5..8 (x = -0.6 .. 0.9).
    for (int i = 0; i < 12; ++i) {
        // Stays empty for most frames, which also checks that a continuing overlap reports nothing
        // new.
        std::vector<std::string> want;
        if (i == 5) want = {"Mover trigger-enter Wall"};
        if (i == 9) want = {"Mover trigger-exit Wall"};
        EXPECT_EQ(perFrame[i], want) << "frame " << i;
    }
}

// More contacts at once than Bullet's preallocated pools hold (the world keeps them small): the rest
// are allocated as they come, and every pair still gets its hooks.
TEST_F(Contacts, MoreSimultaneousContactsThanThePoolsHoldAllReport) {
    constexpr int SIDE = 20;  // 400 pairs
    for (int x = 0; x < SIDE; ++x)
        for (int z = 0; z < SIDE; ++z) {
            // A spacing of 3 leaves 2 units between neighbouring boxes, so a zone touches just the
            // car placed on the same spot and there are exactly SIDE * SIDE pairs.
            const engine::Vector3 at{static_cast<float>(x) * 3, 0, static_cast<float>(z) * 3};
            Box("Zone" + std::to_string(x) + "_" + std::to_string(z), Kind::St, at);
            Box("Car" + std::to_string(x) + "_" + std::to_string(z), Kind::K, at);
        }
    Step();
    int entered = 0;
    // Adds 1 for each line that begins with Zone and names a car as the other side; rfind with
    // position 0 is a prefix test. The cars' own hooks are left out, otherwise each pair would
    // count twice.
    for (const std::string& h : Hooks())
        entered += h.rfind("Zone", 0) == 0 && h.find(" trigger-enter Car") != std::string::npos;
    EXPECT_EQ(entered, SIDE * SIDE);
}

TEST_F(Contacts, SeparationThenReturnEntersAgain) {
    Box("Zone", Kind::St, {0, 0, 0});
    engine::GameObject* car = Box("Car", Kind::K, {0, 0, 0});
    Step();
    // Each move gets its own step. Moving away and back between two steps would look like one
    // unbroken contact, with no exit and no second enter.
    car->transform->SetPosition({5, 0, 0});
    Step();
    car->transform->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(HooksOf("Zone"), (std::vector<std::string>{"Zone trigger-enter Car", "Zone trigger-exit Car",
                                                         "Zone trigger-enter Car"}));
}

// The ground's top is at -1 + 0.5 = -0.5 and the ball's underside at -0.01 - 0.5 = -0.51, so they
// already overlap by 0.01 and the first step reports the contact.
TEST_F(Contacts, CollisionCarriesTheOtherSideAndItsVelocity) {
    engine::GameObject* ground = Box("Ground", Kind::S, {0, -1, 0}, {10, 1, 10});
    engine::GameObject* ball = Box("Ball", Kind::D, {0, -0.01f, 0});
    ball->GetComponent<engine::Rigidbody>()->SetVelocity({0, -3, 0});
    Step();
    auto* ballLog = ball->GetComponent<ContactLog>();
    auto* groundLog = ground->GetComponent<ContactLog>();
    // Stops the test here on failure, since the checks on last mean nothing unless the hook has
    // run.
    ASSERT_EQ(HooksOf("Ball"), std::vector<std::string>{"Ball collision-enter Ground"});
    EXPECT_EQ(ballLog->last.collider, ground->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(ballLog->last.gameObject, ground);
    // Null because the other side, the ground, has no Rigidbody; the collider and object are still
    // filled in.
    EXPECT_EQ(ballLog->last.rigidbody, nullptr);
    EXPECT_EQ(groundLog->last.rigidbody, ball->GetComponent<engine::Rigidbody>());
    // Other minus this: the ground sees the ball coming down, the ball sees the ground coming up.
    EXPECT_NEAR(groundLog->last.relativeVelocity.y, -3, 0.05f);
    // The ground's velocity 0 minus the ball's -3 gives +3, the mirror image of what the ground
    // sees.
    EXPECT_NEAR(ballLog->last.relativeVelocity.y, 3, 0.05f);
    ASSERT_FALSE(ballLog->last.contacts.empty());
    EXPECT_NEAR(ballLog->last.contacts[0].normal.y, 1, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(groundLog->last.contacts[0].normal.y, -1, 1e-3f);
    EXPECT_NEAR(ballLog->last.contacts[0].point.y, -0.5f, 0.02f);
}

// A collider on a child belongs to the nearest Rigidbody above it, and that body's object receives
// the hooks. The child's own ContactLog hears nothing, yet the other side is told the child's
// name, because it is handed the collider that was touched.
TEST_F(Contacts, HooksGoToTheBodyObjectIncludingDisabledComponents) {
    engine::GameObject* body = world_->CreateObject("Body");
    auto* rb = body->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    auto* bodyLog = body->AddComponent<ContactLog>();
    // Disabling the component does not silence it: contact hooks still arrive, unlike on an
    // inactive object.
    bodyLog->SetEnabled(false);
    engine::GameObject* limb = world_->CreateObject("Limb");
    limb->transform->SetParent(body->transform);
    limb->transform->SetLocalPosition({2, 0, 0});
    limb->AddComponent<engine::BoxCollider>();
    limb->AddComponent<ContactLog>();
    Box("Zone", Kind::St, {2, 0, 0});
    Step();
    EXPECT_EQ(HooksOf("Body"), std::vector<std::string>{"Body trigger-enter Zone"});
    EXPECT_TRUE(HooksOf("Limb").empty());
    EXPECT_EQ(HooksOf("Zone"), std::vector<std::string>{"Zone trigger-enter Limb"});
    EXPECT_EQ(limb->GetComponent<engine::BoxCollider>()->AttachedRigidbody(), rb);
}

TEST_F(Contacts, ChildColliderWithoutABodyIsStatic) {
    engine::GameObject* parent = world_->CreateObject("Parent");
    engine::GameObject* child = Box("Child", Kind::S, {0, 0, 0});
    // Parent has no Rigidbody, so being a child changes nothing: the search for a body finds none
    // and the collider counts as static.
    child->transform->SetParent(parent->transform);
    Box("Other", Kind::St, {0, 0, 0});
    Step();
    // Static against static trigger: nothing.
    EXPECT_TRUE(Hooks().empty());
    EXPECT_EQ(child->GetComponent<engine::BoxCollider>()->AttachedRigidbody(), nullptr);
}

// Each way a collider can drop out of physics while touching.
enum class Removal { DisableCollider, DeactivateObject, DestroyObject };

class DropOut : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(DropOut, StopsContactsAndSendsNoExit) {
    Box("Zone", Kind::St, {0, 0, 0});
    // Raised by 0.3 so that its top, at 0.8, covers the zone's, at 0.5. The ray at the end would
    // hit the car first if it were still in physics.
    engine::GameObject* car = Box("Car", Kind::K, {0, 0.3f, 0});
    Step();
    // One enter per side. Without this check the test could pass simply because the two never
    // touched.
    ASSERT_EQ(Hooks().size(), 2u);
    Hooks().clear();
    switch (GetParam()) {
        case Removal::DisableCollider:
            car->GetComponent<engine::BoxCollider>()->SetEnabled(false);
            break;
        case Removal::DeactivateObject:
            car->SetActive(false);
            break;
        case Removal::DestroyObject:
            world_->Destroy(car);
            break;
    }
    // Several steps, so that an exit sent late would be caught too.
    Step(3);
    EXPECT_TRUE(Hooks().empty()) << ::testing::PrintToString(Hooks());
    engine::RaycastHit hit;
    EXPECT_TRUE(engine::Physics::Raycast(engine::Ray({0, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject->name, "Zone");
}

INSTANTIATE_TEST_SUITE_P(Ways, DropOut,
                         ::testing::Values(Removal::DisableCollider, Removal::DeactivateObject,
                                           Removal::DestroyObject));

class ComeBack : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

// The counterpart to DropOut: the car comes back on the same spot. DestroyObject is not among the
// parameters, as a destroyed object cannot return.
TEST_P(ComeBack, EntersAgain) {
    Box("Zone", Kind::St, {0, 0, 0});
    engine::GameObject* car = Box("Car", Kind::K, {0, 0, 0});
    Step();
    // Drops the first enter, so the final check sees just what follows: no exit while the car is
    // out and one new enter once it is back.
    Hooks().clear();
    auto* box = car->GetComponent<engine::BoxCollider>();
    bool byCollider = GetParam() == Removal::DisableCollider;
    byCollider ? box->SetEnabled(false) : car->SetActive(false);
    // Lets physics run once without the car. Switching it off and on again between two steps would
    // not test a real absence.
    Step();
    byCollider ? box->SetEnabled(true) : car->SetActive(true);
    Step();
    EXPECT_EQ(HooksOf("Zone"), std::vector<std::string>{"Zone trigger-enter Car"});
}

INSTANTIATE_TEST_SUITE_P(Ways, ComeBack,
                         ::testing::Values(Removal::DisableCollider, Removal::DeactivateObject));

// Runs a scene change from inside a trigger hook.
class Meddler : public engine::Component {
public:
    enum class Action { DeactivateOther, DestroyOther, DisableOwnCollider, DeactivateSelf };
    Action action = Action::DeactivateOther;
    // Records the hook before acting, so the entry is there even when the action takes this very
    // object out of play.
    void OnTriggerEnter(engine::Collider& other) override {
        Hooks().push_back(gameObject->name + " trigger-enter " + other.gameObject->name);
        switch (action) {
            case Action::DeactivateOther:
                other.gameObject->SetActive(false);
                break;
            case Action::DestroyOther:
                // Takes effect at the end of the frame, so the other object still receives its own
                // hooks in this step.
                engine::Destroy(other.gameObject);
                break;
            case Action::DisableOwnCollider:
                GetComponent<engine::BoxCollider>()->SetEnabled(false);
                break;
            case Action::DeactivateSelf:
                gameObject->SetActive(false);
                break;
        }
    }
};

class MeddlingHook : public PhysicsTest, public ::testing::WithParamInterface<Meddler::Action> {};

// Each pair has a Bomb half and a Crowd half, and the Meddler acts during the Bomb half of the
// first pair. The cases differ in how much of the remaining work still goes ahead: the log on the
// bomb, the crowd's half, and the second pair.
TEST_P(MeddlingHook, APairThatStartsReachesBothSidesAndLaterPairsOfDroppedCollidersAreSkipped) {
    // The bomb's hooks run first (lower creation order); two crowds enter it in the same step.
    engine::GameObject* bomb = world_->CreateObject("Bomb");
    bomb->AddComponent<engine::BoxCollider>()->isTrigger = true;
    // Both of the bomb's components record a hook, so every pair it hears in full adds two Bomb
    // entries.
    bomb->AddComponent<Meddler>()->action = GetParam();
    bomb->AddComponent<ContactLog>();  // runs after the meddler on the same object
    Box("Crowd1", Kind::Kt, {0.6f, 0, 0});
    // The crowds are 1.2 apart and 1 wide, so they touch the bomb but not each other; no third
    // pair disturbs the counts.
    Box("Crowd2", Kind::Kt, {-0.6f, 0, 0});
    Step();
    Meddler::Action a = GetParam();
    // A pair that starts reaches both sides (a side whose object went inactive hears nothing more);
    // the second pair only if the bomb's collider is still in.
    ASSERT_FALSE(HooksOf("Bomb").empty());
    EXPECT_EQ(HooksOf("Bomb")[0], "Bomb trigger-enter Crowd1");
    // Starting values fit the cases where just the first pair runs: Crowd1 hears it, Crowd2
    // nothing. Each case then sets what differs.
    size_t bombHooks = 0, crowd1Hooks = 1, crowd2Hooks = 0;
    switch (a) {
        case Meddler::Action::DeactivateOther:  // each crowd goes inactive before its own half: it hears
                                                // nothing
            bombHooks = 4;
            crowd1Hooks = 0;
            break;
        case Meddler::Action::DestroyOther:  // destroys wait for the end of the frame
            // Two pairs times two components; both crowds are still alive and hear their halves.
            bombHooks = 4;
            crowd2Hooks = 1;
            break;
        case Meddler::Action::DisableOwnCollider:  // the log on the same object still hears the first pair
            // The first pair has already started, so the meddler and the log both record it and
            // Crowd1 gets its half. The second pair is skipped because the bomb's collider is out.
            bombHooks = 2;
            break;
        case Meddler::Action::DeactivateSelf:  // an inactive object hears nothing more
            // Just the meddler's own entry: the log comes after it on the now inactive object.
            // Crowd1 still hears its half.
            bombHooks = 1;
            break;
    }
    EXPECT_EQ(HooksOf("Bomb").size(), bombHooks) << ::testing::PrintToString(Hooks());
    EXPECT_EQ(HooksOf("Crowd1").size(), crowd1Hooks);
    EXPECT_EQ(HooksOf("Crowd2").size(), crowd2Hooks);
    Hooks().clear();
    // Whatever the hook changed, later steps must stay silent: dropped pairs send no exit, and a
    // pair still touching does not enter twice.
    Step(2);
    EXPECT_TRUE(Hooks().empty()) << ::testing::PrintToString(Hooks());
}

INSTANTIATE_TEST_SUITE_P(Actions, MeddlingHook,
                         ::testing::Values(Meddler::Action::DeactivateOther, Meddler::Action::DestroyOther,
                                           Meddler::Action::DisableOwnCollider,
                                           Meddler::Action::DeactivateSelf));

}  // namespace
}  // namespace physicstest
