/*
 * Checks that a CommandQueue runs callbacks in the order they were queued, on the thread that
 * calls Drain, and loses none when other threads enqueue meanwhile. Callbacks append to or update
 * locals of the test, and the assertions read those locals after the drain. The queue must
 * therefore be drained before the test's locals go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "sdk/core/CommandQueue.h"

namespace {

using Brisko::CommandQueue;

TEST(CommandQueue, RunsCallbacksInQueueOrder) {
    CommandQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i)
        queue.Enqueue([&ran, i] { ran.push_back(i); });
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.Count(), 0u);
}

// The nested callback joins the back of the queue, behind "second", yet the same Drain still
// reaches it. A drain that took only the entries present at its start would leave it behind.
TEST(CommandQueue, CallbackQueuedFromACallbackRunsInTheSameDrainAfterTheOthers) {
    CommandQueue queue;
    std::vector<std::string> ran;
    queue.Enqueue([&] {
        ran.push_back("first");
        queue.Enqueue([&] { ran.push_back("queued by first"); });
    });
    queue.Enqueue([&] { ran.push_back("second"); });
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first"}));
}

TEST(CommandQueue, ThrowingCallbackEndsTheDrainAndTheRestRunNextTime) {
    CommandQueue queue;
    std::vector<int> ran;
    queue.Enqueue([&] { ran.push_back(1); });
    queue.Enqueue([&] {
        ran.push_back(2);
        throw std::runtime_error("boom");
    });
    queue.Enqueue([&] { ran.push_back(3); });
    queue.Enqueue([&] { ran.push_back(4); });

    // Callback 2 has left the queue by the time it throws, so only 3 and 4 remain and Count is 2.
    EXPECT_THROW(queue.Drain(), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Count(), 2u);

    queue.Drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4})) << "the failed callback is not run again";

    // The lock was released by the throw: another thread can still enqueue.
    std::thread([&] { queue.Enqueue([&] { ran.push_back(5); }); }).join();
    queue.Drain();
    EXPECT_EQ(ran.back(), 5);
}

TEST(CommandQueue, EightThreadsEnqueuingWhileDrainingLoseNothing) {
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 100000;
    CommandQueue queue;
    std::vector<int> nextExpected(THREADS, 0);
    long ran = 0;
    bool outOfOrder = false;
    std::atomic<int> finished{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < THREADS; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                // t and i are copied because the loop moves on before the callback runs. The
                // counters need no atomics, since callbacks touch them only on the draining
                // thread.
                queue.Enqueue([&, t, i] {
                    if (nextExpected[t] != i) outOfOrder = true;
                    nextExpected[t] = i + 1;
                    ++ran;
                });
            }
            ++finished;
        });
    }
    // Drains run on this thread only, as on the main thread, while producers are still busy.
    while (finished < THREADS) {
        queue.Drain();
        std::this_thread::yield();
    }
    for (std::thread& producer : producers)
        producer.join();
    // Each producer raises finished after its last Enqueue, so this drain takes whatever the loop
    // left: 8 * 100000 = 800000 callbacks in total.
    queue.Drain();
    EXPECT_EQ(ran, static_cast<long>(THREADS) * PER_THREAD);
    EXPECT_FALSE(outOfOrder) << "each thread's callbacks keep their order";
}

}  // namespace
