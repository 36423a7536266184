// The dispatcher component in a hand-driven world: one live instance, per-frame drain, routines,
// cross-thread posting and the session events.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "platform/attribution/standin/AttributionRecorder.h"
#include "sdk/RegisterSdk.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/VendorSdks.h"
#include "tests/sdk/support/SettingsScope.h"

namespace {

using Brisko::MainThreadDispatcher;

// Runs the dispatcher in an empty scene where time moves only when a test calls world_.Step().
// Only the attribution recorder is installed, which is enough to observe session events. world_ is
// declared last and so destroyed first, while the log capture and the recorder still exist.
class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override {
        Brisko::RegisterSdkComponents();
        Brisko::Vendors::Install({nullptr, attribution_, nullptr});
        world_.BeginEmptyScene("First");
    }
    void TearDown() override { Brisko::Vendors::Install({}); }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& r : attribution_->Log().Records("event"))
            names.push_back(r.name);
        return names;
    }

    sdk_test::SettingsScope scope_{Brisko::LogLevel::Warning};
    engine::Log::Capture capture_;
    std::shared_ptr<platform::attribution::AttributionRecorder> attribution_ =
        std::make_shared<platform::attribution::AttributionRecorder>();
    engine::World world_;
};

TEST_F(Dispatcher, InstanceCreatesOneNamedObjectThatSurvivesSceneLoads) {
    MainThreadDispatcher* d = MainThreadDispatcher::Instance();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject->name, "BriskoMainThreadDispatcher");
    EXPECT_EQ(MainThreadDispatcher::Instance(), d);
    // A new scene followed by one frame gives the old scene's objects the chance to go. The
    // pointer must stay the same, and the search must find no second dispatcher.
    world_.BeginEmptyScene("Second");
    world_.Step(0.02f);
    EXPECT_EQ(MainThreadDispatcher::Instance(), d);
    EXPECT_EQ(world_.FindObjectsOfType<MainThreadDispatcher>().size(), 1u);
}

TEST_F(Dispatcher, DrainsOncePerFrameInOrderAndRunsNestedCallbacksInTheSameDrain) {
    MainThreadDispatcher* d = MainThreadDispatcher::Instance();
    std::vector<std::string> ran;
    // The callback queues another one while the drain is running. The new one goes behind "b",
    // which was already waiting, and the same drain continues until it has run too: a, b, queued
    // by a. The second Step shows that none of them runs twice.
    d->Enqueue([&] {
        ran.push_back("a");
        d->Enqueue([&] { ran.push_back("queued by a"); });
    });
    d->Enqueue([&] { ran.push_back("b"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
    world_.Step(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "queued by a"}));
    world_.Step(0.02f);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(Dispatcher, ASecondDispatcherRemovesItsOwnObject) {
    MainThreadDispatcher::Instance();
    engine::GameObject* other = world_.CreateObject("Other");
    other->AddComponent<MainThreadDispatcher>();
    // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle after
    // the Step.
    engine::Ref<engine::GameObject> otherRef(other);
    world_.Step(0.02f);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(world_.FindObjectsOfType<MainThreadDispatcher>().size(), 1u);
}

// Queues work on the dispatcher and destroys it after the frame's drain.
struct QueueThenDestroy : engine::Component {
    // Set by the test right after AddComponent, before the first frame calls LateUpdate.
    bool* ran = nullptr;
    void LateUpdate() override {
        MainThreadDispatcher* d = MainThreadDispatcher::Instance();
        // Copies the pointer instead of capturing this, because the component destroys its own
        // object two lines further on.
        d->Enqueue([r = ran] { *r = true; });
        engine::Destroy(d->gameObject);
        engine::Destroy(gameObject);
    }
};

TEST_F(Dispatcher, AfterItsObjectIsDestroyedInstanceMakesANewEmptyOne) {
    engine::Ref<MainThreadDispatcher> firstRef(MainThreadDispatcher::Instance());
    bool ran = false;
    world_.CreateObject("Destroyer")->AddComponent<QueueThenDestroy>()->ran = &ran;
    world_.Step(0.02f);
    ASSERT_FALSE(firstRef);
    // Post() only reports that no dispatcher lives. Instance(), called next, is what creates a new
    // one, and its queue must start empty instead of taking over the old work.
    EXPECT_FALSE(MainThreadDispatcher::Post([&] { ran = true; })) << "no dispatcher lives";

    MainThreadDispatcher* second = MainThreadDispatcher::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->QueuedCount(), 0u);
    world_.Step(0.02f);
    EXPECT_FALSE(ran) << "callbacks queued on a destroyed dispatcher never run";
}

// An exception ends the drain for that frame but does not leave Step(). Callback 2 has already
// left the queue when it throws, so the next frame runs only 3 and the list becomes 1, 2, 3, with
// no second 2.
TEST_F(Dispatcher, ThrowingCallbackIsLoggedAndTheRestRunNextFrame) {
    MainThreadDispatcher* d = MainThreadDispatcher::Instance();
    std::vector<int> ran;
    d->Enqueue([&] { ran.push_back(1); });
    d->Enqueue([&] {
        ran.push_back(2);
        throw std::runtime_error("callback failed");
    });
    d->Enqueue([&] { ran.push_back(3); });
    EXPECT_NO_THROW(world_.Step(0.02f));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(capture_.Messages(engine::LogType::Error), (std::vector<std::string>{"callback failed"}));
    world_.Step(0.02f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// Never finishes by itself: it counts once, then waits for the next frame. The counter must
// outlive the routine, so the test destroys the dispatcher before its local counter goes out of
// scope.
engine::Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await engine::NextFrame{};
    }
}

TEST_F(Dispatcher, QueuedRoutineStartsAtTheNextDrainAndEndsWithTheDispatcher) {
    MainThreadDispatcher* d = MainThreadDispatcher::Instance();
    int frames = 0;
    d->EnqueueCoroutine(CountFrames(&frames));
    EXPECT_EQ(frames, 0);
    world_.Step(0.02f);
    EXPECT_EQ(frames, 1) << "started by the drain, up to its first wait";
    world_.Step(0.02f);
    EXPECT_EQ(frames, 2);
    engine::Destroy(d->gameObject);
    world_.Step(0.02f);
    // Read after the frame that carries out the destruction, so the test does not depend on
    // whether the routine still ran in that frame.
    int atDestroy = frames;
    world_.Step(0.02f);
    EXPECT_EQ(frames, atDestroy);
}

TEST_F(Dispatcher, CallbacksPostedFromOtherThreadsRunOnTheMainThreadInTheirOrder) {
    // Created here before the threads start, since Post() returns false and drops the work when no
    // dispatcher lives.
    MainThreadDispatcher::Instance();
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    // next[t] is the index expected next from thread t. Order is checked within each thread only,
    // as the threads may interleave freely. These plain variables need no lock as long as the
    // callbacks run on the main thread, which onMain checks.
    std::vector<int> next(THREADS, 0);
    bool inOrder = true, onMain = true;
    int ran = 0;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i)
                MainThreadDispatcher::Post([&, t, i] {
                    inOrder = inOrder && next[t] == i;
                    onMain = onMain && std::this_thread::get_id() == mainThread;
                    next[t] = i + 1;
                    ++ran;
                });
            ++done;
        });
    // Frames run while the threads are still posting, so that draining and queueing overlap.
    while (done < THREADS)
        world_.Step(0.02f);
    for (auto& th : threads)
        th.join();
    // Picks up callbacks posted after the last drain in the loop. Only now must all 4 * 500 = 2000
    // have run.
    world_.Step(0.02f);
    EXPECT_EQ(ran, THREADS * PER_THREAD);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(onMain);
}

TEST_F(Dispatcher, ApplicationPauseResumeAndQuitAreSessionEvents) {
    MainThreadDispatcher::Instance();
    world_.Step(0.02f);
    world_.SendApplicationPause(true);
    world_.SendApplicationPause(false);
    world_.SendApplicationQuit();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Session_Pause", "Session_Resune", "Session_End"}));
}

}  // namespace
