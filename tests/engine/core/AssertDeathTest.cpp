/*
 * Checks that misuse of objects, components and Refs stops the program with a message naming the
 * mistake. Each misuse runs inside EXPECT_DEATH, in a child process, so the parent's world keeps
 * its state and is torn down normally. The tests that expect a death share a fixture that skips
 * them where the checks are off, since the bad calls would then go ahead. The table cases destroy
 * an object and a component, step the world to free them, and then use the old pointers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Probe : public Component {};

// Adds a component to its own object while that object is being destroyed.
class AddsOnDestroy : public Component {
public:
    bool armed = false;  // only inside the death statement: the world's own teardown would stop too
    void OnDestroy() override {
        if (armed) gameObject->AddComponent<Probe>();
    }
};

// The count shows whether the macro ran its condition: once with checks on, not at all with them
// off. A condition must therefore have no effect the program relies on.
TEST(Assert, TheConditionIsEvaluatedOnlyWhereTheChecksAreOn) {
    int evaluated = 0;
    TRAILTOWN_ASSERT(++evaluated > 0, "never fails");
    EXPECT_EQ(evaluated, ASSERTS_ON ? 1 : 0);
}

class AssertDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ASSERTS_ON)
            GTEST_SKIP() << "TRAILTOWN_ASSERT is off in this build (on in Debug and sanitizer builds)";
        // In this style the child starts the test program afresh and runs the chosen test again up
        // to the death statement, so the set-up lines of a test run in both processes.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(AssertDeathTest, AFailedCheckPrintsWhereWhatAndWhyThenAborts) {
    // The pattern is a regular expression searched for in the child's stderr. It leaves the line
    // number open, so the test may move within the file.
    EXPECT_DEATH(TRAILTOWN_ASSERT(1 + 1 == 3, "arithmetic broke"),
                 "AssertDeathTest\\.cpp:[0-9]+: assertion failed: 1 \\+ 1 == 3: arithmetic broke");
}

// A use of an object the world has destroyed and freed, made through a pointer kept from before.
struct StaleUse {
    const char* name;
    std::function<void(World&, GameObject* stale, Component* staleComponent)> use;
    const char* message;
};
void PrintTo(const StaleUse& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from AssertDeathTest.
class StalePointer : public AssertDeathTest, public ::testing::WithParamInterface<StaleUse> {};

TEST_P(StalePointer, StopsWithAMessage) {
    const StaleUse& c = GetParam();
    World world;
    GameObject* go = world.CreateObject("gone");
    Component* comp = world.CreateObject("holder")->AddComponent<Probe>();
    world.Destroy(go);
    world.Destroy(comp);
    // Destruction is carried out in this step, after which both pointers dangle; the holder object
    // lives on.
    world.Step(0.02f);
    EXPECT_DEATH(c.use(world, go, comp), c.message);
}

// These pass the old pointer to the world; the group after them calls members through it.
// DestroyLater must stop at the call, not when the delay is up, as its death statement takes no
// step.
INSTANTIATE_TEST_SUITE_P(
    Cases, StalePointer,
    ::testing::Values(
        StaleUse{"DestroyAgain", [](World& w, GameObject* go, Component*) { w.Destroy(go); },
                 "Destroy on an object already freed"},
        StaleUse{"DestroyLater", [](World& w, GameObject* go, Component*) { w.Destroy(go, 1); },
                 "Destroy on an object already freed"},
        StaleUse{"DestroyComponentAgain", [](World& w, GameObject*, Component* c) { w.Destroy(c); },
                 "Destroy on an object already freed"},
        StaleUse{"Instantiate", [](World& w, GameObject* go, Component*) { w.Instantiate(*go); },
                 "Instantiate of a destroyed object"},
        StaleUse{"InstantiateAt",
                 [](World& w, GameObject* go, Component*) { w.Instantiate(*go, {}, Quaternion::Identity()); },
                 "Instantiate of a destroyed object"},
        StaleUse{"DontDestroyOnLoad", [](World& w, GameObject* go, Component*) { w.DontDestroyOnLoad(go); },
                 "DontDestroyOnLoad on a destroyed object"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sanitizer build (address with undefined) checks the dynamic type of every member call, and so stops a
// call on a freed object with its own report before the call's own check runs: these need another build.
#if !defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(
    CallsOnTheObject, StalePointer,
    ::testing::Values(StaleUse{"AddComponent",
                               [](World&, GameObject* go, Component*) { go->AddComponent<Probe>(); },
                               "a component added to a destroyed object"},
                      StaleUse{"SetActive", [](World&, GameObject* go, Component*) { go->SetActive(false); },
                               "SetActive on a destroyed object"},
                      StaleUse{"ComponentSetEnabled",
                               [](World&, GameObject*, Component* c) { c->SetEnabled(false); },
                               "SetEnabled on a destroyed component"},
                      StaleUse{"ComponentStartCoroutine",
                               [](World&, GameObject*, Component* c) { c->StartCoroutine(Routine{}); },
                               "StartCoroutine on a destroyed component"}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

TEST_F(AssertDeathTest, AComponentAddedToAnObjectWhoseDestroyIsUnderWay) {
    World world;
    GameObject* go = world.CreateObject("dying");
    auto* adds = go->AddComponent<AddsOnDestroy>();
    world.Destroy(go);
    // OnDestroy runs within Step, so arming after Destroy still takes effect. Both lines run only
    // in the child, so the parent's component stays unarmed.
    EXPECT_DEATH(
        {
            adds->armed = true;
            world.Step(0.02f);
        },
        "a component added to a destroyed object");
}

TEST_F(AssertDeathTest, AComponentAddedTwiceStopsBeforeItHasTwoOwners) {
    World world;
    GameObject* first = world.CreateObject("first");
    GameObject* second = world.CreateObject("second");
    Probe* probe = first->AddComponent<Probe>();
    // The second unique_ptr to probe exists only in the child. In the parent, where the first
    // object already owns the component, it would lead to a double free.
    EXPECT_DEATH(first->AddComponent(std::unique_ptr<Component>(probe)), "a component added twice");
    EXPECT_DEATH(second->AddComponent(std::unique_ptr<Component>(probe)), "a component added twice");
}

TEST_F(AssertDeathTest, ASecondTransformOrANullComponent) {
    World world;
    GameObject* go = world.CreateObject("go");
    // The object has had its transform since CreateObject, so this one would be the second.
    EXPECT_DEATH(go->AddComponent<Transform>(), "a second transform added to an object");
    EXPECT_DEATH(go->AddComponent(std::unique_ptr<Component>()), "a null component added");
}

TEST_F(AssertDeathTest, ARefToADestroyedObjectIsNotDereferenced) {
    World world;
    Ref<GameObject> ref(world.CreateObject("gone"));
    world.Destroy(ref.Get());
    world.Step(0.02f);
    // The Ref outlives its target and has to notice by itself that the target is gone; an empty
    // Ref stops with the same message.
    EXPECT_DEATH(static_cast<void>(ref->name), "dereferencing an empty or destroyed Ref");
    Ref<GameObject> empty;
    EXPECT_DEATH(static_cast<void>(empty->name), "dereferencing an empty or destroyed Ref");
}

}  // namespace
