/*
 * Starts a tween, or retargets one, on a transform that is null or already freed, and expects the
 * process to stop with a given message. Each table row pairs a lambda with the text it must print.
 * The test body builds a world, destroys an object in it, steps once so the object is really gone,
 * and hands the stale pointer to the lambda inside a death test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A tween made on a target that is null or already freed: its lambdas would call into it later.
struct DeadTarget {
    const char* name;
    std::function<void(Transform* dead)> make;
    const char* message;
};
void PrintTo(const DeadTarget& c, std::ostream* os) {
    *os << c.name;
}

class TweenDeathTest : public ::testing::TestWithParam<DeadTarget> {
protected:
    void SetUp() override {
        // Without the assert nothing would stop the call, so the lambda would go on with a stale
        // pointer; skipping in SetUp keeps the test body from running at all.
        if (!ASSERTS_ON)
            GTEST_SKIP() << "TRAILTOWN_ASSERT is off in this build (on in Debug and sanitizer builds)";
        // In this style the child process runs the test again from its start, so it builds its own
        // world and its own stale pointer before it reaches the death statement.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_P(TweenDeathTest, MakingATweenOnADeadTargetStops) {
    const DeadTarget& c = GetParam();
    World world;
    GameObject* go = world.CreateObject("gone");
    // Read while the object is still alive, because after the step below the object can no longer
    // be asked for its transform.
    Transform* dead = go->transform;
    world.Destroy(go);
    // Destroy takes effect at the end of a frame, so this step is what turns the pointer into a
    // stale one.
    world.Step(0.02f);
    EXPECT_DEATH(c.make(dead), c.message);
}

const Vector3 POINTS[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenDeathTest,
    ::testing::Values(DeadTarget{"MoveOnNull",
                                 [](Transform*) {
                                     Tweens::Move(nullptr, {1, 0, 0}, 1);
                                 },
                                 "a tween on a null or destroyed transform"},
                      DeadTarget{"MoveOnFreed",
                                 [](Transform* t) {
                                     Tweens::Move(t, {1, 0, 0}, 1);
                                 },
                                 "a tween on a null or destroyed transform"},
                      DeadTarget{"ScaleOnFreed", [](Transform* t) { Tweens::Scale(t, 2, 1); },
                                 "a tween on a null or destroyed transform"},
                      DeadTarget{"RotateOnFreed",
                                 [](Transform* t) {
                                     Tweens::Rotate(t, {0, 90, 0}, 1);
                                 },
                                 "a tween on a null or destroyed transform"},
                      DeadTarget{"PathOnFreed", [](Transform* t) { Tweens::PathMove(t, POINTS, 1); },
                                 "a tween on a null or destroyed transform"},
                      DeadTarget{"SplineOnFreed",
                                 [](Transform* t) { Tweens::SplineMove(t, POINTS, 1, true); },
                                 "a tween on a null or destroyed transform"},
                      DeadTarget{"SetTargetToFreed",
                                 [](Transform* t) { Tweens::DelayedCall(1, [] {}).SetTarget(t); },
                                 "a tween's target set to a destroyed object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
