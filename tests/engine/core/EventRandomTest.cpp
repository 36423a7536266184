/*
 * Checks event handler bookkeeping and the random number ranges. Handlers add distinct amounts to
 * a counter, so a single sum tells which of them ran and how often. The event tests cover removal
 * by owner and method, removal by id, owners destroyed in a world step, and changes made while an
 * invoke is in progress. The random test draws many values and then reseeds to show that a
 * sequence repeats.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Listener : Component {
    int hits = 0;
    void OnHit(int n) { hits += n; }
    // Adds 100 whatever the argument, so a handler that should have been removed cannot be
    // mistaken for OnHit.
    void OnOther(int) { hits += 100; }
};

TEST(EventTest, AddRemoveByOwnerAndMethodAndSkipDestroyedOwners) {
    World w;
    Event<int> ev;
    auto* a = w.CreateObject("a")->AddComponent<Listener>();
    auto* b = w.CreateObject("b")->AddComponent<Listener>();
    ev.Add(a, &Listener::OnHit);
    ev.Add(a, &Listener::OnOther);
    ev.Add(b, &Listener::OnHit);
    ev.Remove(a, &Listener::OnOther);
    ev.Invoke(1);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);

    // Destruction waits for the end of a frame, so the step below is needed before the owner is
    // really gone.
    engine::Destroy(b->gameObject);
    w.Step(0.02f);
    ev.Invoke(1);  // b is gone; its stale handler is skipped instead of calling freed memory
    EXPECT_EQ(a->hits, 2);

    int plain = 0;
    // A handler without an owner has no object and method to be found by, so the returned id is
    // the way to remove it.
    auto id = ev.Add([&](int n) { plain += n; });
    ev.Invoke(5);
    ev.Remove(id);
    ev.Invoke(5);
    EXPECT_EQ(plain, 5);
}

TEST(EventTest, HandlersChangedDuringInvokeTakeEffectNextTime) {
    Event<> ev;
    int calls = 0;
    // Declared before the first handler so that the handler can capture it by reference; the real
    // id is filled in once the second handler exists.
    Event<>::Id second = 0;
    ev.Add([&] {
        ++calls;
        ev.Remove(second);
        ev.Add([&] { calls += 10; });
    });
    second = ev.Add([&] { calls += 100; });
    ev.Invoke();
    // 1 from the first handler plus 100 from the second, which still runs although it was just
    // removed. The handler added during the pass contributes nothing yet.
    EXPECT_EQ(calls, 101);
    ev.Invoke();
    // The second pass adds 1 and one 10, giving 112. It also adds another +10 handler, which again
    // has to wait.
    EXPECT_EQ(calls, 101 + 1 + 10);
}

TEST(RandomTest, RangesAndSeeding) {
    Random::InitState(42);
    int seenMin = 0, seenMaxMinusOne = 0;
    float fmin = 1, fmax = 0;
    // With four possible integers, 20000 draws make missing either end practically impossible for
    // a working generator.
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        // The integer range excludes its upper bound, so 6 is the largest result. The float range
        // below may return both ends.
        ASSERT_LT(v, 7);
        seenMin += v == 3;
        seenMaxMinusOne += v == 6;
        float f = Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        fmin = std::min(fmin, f);
        fmax = std::max(fmax, f);
    }
    EXPECT_GT(seenMin, 0);
    EXPECT_GT(seenMaxMinusOne, 0);
    // An empty integer range returns its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
