/*
 * Drives coroutines frame by frame with a hand-set clock. Each routine writes to its component's
 * log when it resumes, so the log's size and last entry show how many waits have ended. The tests
 * start routines on a component, step the world and then change the time scale, the active state
 * or the handle to see what keeps running. The last test checks the clocks that the waits depend
 * on.
 */
#include <memory>

#include "CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

struct Waiter : Component {
    std::vector<std::string> log;
    Routine Scaled(float s) {
        log.push_back("begin");
        co_await WaitForSeconds{s};
        log.push_back("scaled done");
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime{s};
        log.push_back("real done");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The entry is written after the wait, so starting the routine logs nothing and each
            // following frame adds one line.
            co_await NextFrame{};
            log.push_back("frame " + std::to_string(Time::FrameCount()));
        }
    }
    Routine Child() {
        log.push_back("child begin");
        co_await NextFrame{};
        log.push_back("child end");
    }
    Routine Parent() {
        // The parent stays suspended until the child has finished, then goes on in the same frame.
        co_await Child();
        log.push_back("parent after child");
    }
    // The shared pointer is taken by value, so the coroutine keeps the flag alive however long it
    // is suspended.
    Routine Until(std::shared_ptr<bool> flag) {
        // A named local lives in the coroutine's frame, so the condition and its captured flag
        // stay valid across the suspension.
        WaitUntil first{[flag] { return *flag; }};
        co_await first;
        log.push_back("until 1");
        co_await NextFrame{};
        WaitUntil second{[flag] { return *flag; }};
        co_await second;
        log.push_back("until 2");
        co_await WaitForSeconds{0.02f};
        log.push_back("after");
    }
    Routine Throws() {
        // Waiting first makes the exception appear during a world step instead of inside
        // StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public coretest::WorldTest {
protected:
    Waiter* MakeWaiter() {
        Waiter* w = W().CreateObject("w")->AddComponent<Waiter>();
        // One frame passes so that the component has started before a test begins counting frames.
        Step();
        return w;
    }
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitAndEachWaitCostsAFrame) {
    Waiter* w = MakeWaiter();
    // A wait of zero seconds still suspends until the next frame.
    w->StartCoroutine(w->Scaled(0));
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    Step();
    EXPECT_EQ(w->log.back(), "scaled done");
}

TEST_F(RoutineTest, AScaledWaitFreezesAtTimeScaleZeroAndARealTimeWaitDoesNot) {
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->Scaled(1.0f));
    w->StartCoroutine(w->Real(1.0f));
    Time::SetTimeScale(0);
    // 20 frames of 0.1 s exceed the one-second real wait, while the scaled clock gains nothing at
    // scale 0.
    Step(0.1f, 20);  // two real seconds
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real done"}));
    Time::SetTimeScale(1);
    // Nine frames give 0.9 scaled seconds, which is too little; the tenth reaches 1.0. The frozen
    // time has not been counted.
    Step(0.1f, 9);
    EXPECT_EQ(w->log.size(), 2u);
    Step(0.1f, 1);
    EXPECT_EQ(w->log.back(), "scaled done");
}

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
    Waiter* w = MakeWaiter();
    Time::SetTimeScale(2);
    w->StartCoroutine(w->Scaled(1.0f));
    // At scale 2 a 0.1 s frame counts as 0.2 s: four frames make 0.8, and the fifth reaches 1.0.
    Step(0.1f, 4);
    EXPECT_EQ(w->log.size(), 1u);
    Step(0.1f, 1);
    EXPECT_EQ(w->log.back(), "scaled done");
}

TEST_F(RoutineTest, StopsWhenTheObjectIsDeactivatedOrDestroyedButNotWhenTheComponentIsDisabled) {
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->Frames(100));
    Step();
    w->SetEnabled(false);
    Step();
    EXPECT_EQ(w->log.size(), 2u) << "disabling the component keeps its routines";
    w->SetEnabled(true);
    // Deactivating the object ends its routines for good, whereas disabling the component above
    // let the log grow from one line to two.
    w->gameObject->SetActive(false);
    Step(0.02f, 3);
    EXPECT_EQ(w->log.size(), 2u);
    w->gameObject->SetActive(true);
    Step(0.02f, 3);
    EXPECT_EQ(w->log.size(), 2u) << "a stopped routine does not come back";
    EXPECT_EQ(W().RunningRoutineCount(), 0);

    w->StartCoroutine(w->Frames(100));
    EXPECT_EQ(W().RunningRoutineCount(), 1);
    // The routine is still counted until the step, because destruction waits for the end of the
    // frame.
    engine::Destroy(w->gameObject);
    Step();
    EXPECT_EQ(W().RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObjectAndStopsByHandle) {
    Waiter* w = MakeWaiter();
    RoutineHandle h = w->StartCoroutine(w->Frames(100));
    Step();
    w->StopCoroutine(h);
    Step(0.02f, 2);
    // One line from the frame before the stop; the two later frames add nothing.
    EXPECT_EQ(w->log.size(), 1u);

    w->gameObject->SetActive(false);
    Log::Capture log;
    // The refused start returns an empty handle and logs one error, which the capture collects.
    EXPECT_FALSE(w->StartCoroutine(w->Frames(1)));
    EXPECT_EQ(log.Messages(LogType::Error).size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItFirstAndAnExceptionIsLoggedAndStopsOnlyThatRoutine) {
    Waiter* w = MakeWaiter();
    w->StartCoroutine(w->Parent());
    // The child runs up to its first wait inside StartCoroutine, since nothing before it suspends
    // the parent.
    EXPECT_EQ(w->log, (std::vector<std::string>{"child begin"}));
    Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"child begin", "child end", "parent after child"}));

    Log::Capture log;
    w->StartCoroutine(w->Throws());
    w->StartCoroutine(w->Frames(2));
    Step(0.02f, 2);
    EXPECT_TRUE(log.Contains("Exception in routine: boom"));
    // Three lines from the parent and child plus two from Frames, which carried on after the other
    // routine threw.
    EXPECT_EQ(w->log.size(), 5u);
}

TEST_F(RoutineTest, WaitUntilHoldsItsConditionSafelyAcrossWaits) {
    Waiter* w = MakeWaiter();
    auto flag = std::make_shared<bool>(false);
    w->StartCoroutine(w->Until(flag));
    Step(0.02f, 3);
    EXPECT_TRUE(w->log.empty());
    *flag = true;
    // Four waits are left: the first condition, a frame, the second condition and 0.02 s. One step
    // of the default 0.02 s is enough for each.
    Step(0.02f, 4);
    EXPECT_EQ(w->log, (std::vector<std::string>{"until 1", "until 2", "after"}));
}

TEST_F(RoutineTest, TimeAdvancesByScaledAndRealDeltas) {
    Step(0.5f, 1);  // clamped to the maximum delta
    // Only the scaled delta is limited, to a third of a second; the unscaled delta keeps the full
    // 0.5.
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
    Time::SetTimeScale(0);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    // The two frames at scale 0 add nothing to the scaled clock, while the real clock gains 2 ×
    // 0.25 s and reaches 1.0.
    EXPECT_NEAR(Time::GetTime(), 1.0f / 3.0f, 1e-5);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.5f + 0.5f, 1e-5);
    Time::SetTimeScale(-1);
    EXPECT_FLOAT_EQ(Time::GetTimeScale(), 0.0f) << "negative scales are ignored";
}

}  // namespace
