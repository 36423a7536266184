// The test's own thread acting as the main thread: continuations posted from other threads, or from the
// HTTP client's poll, are queued and run here, in RunUntil.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "sdk/core/CommandQueue.h"
#include "sdk/core/MainThreadPoster.h"
#include "sdk/core/NetworkHelper.h"

namespace sdk_test {

class MainThreadLoop {
public:
    // Waits for a poster still inside Poster()'s callback: once the test has seen its result it
    // destroys the loop, which must not pull the mutex and condition from under that thread.
    ~MainThreadLoop() { std::lock_guard lock(mutex_); }

    Brisko::MainThreadPoster Poster() {
        return [this](std::function<void()> action) {
            // All under the lock, so that the destructor above waits until this thread is done.
            std::lock_guard lock(mutex_);
            queue_.Enqueue(std::move(action));
            ++posted_;
            wake_.notify_all();
        };
    }

    // Frames as the dispatcher runs them, until `done` holds or `bound` has passed: the HTTP client's
    // poll, then the drain. Returns `done()`.
    bool RunUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            Brisko::NetworkHelper::Poll();
            queue_.Drain();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            // A frame's length at most; a post from another thread ends the wait early.
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, FRAME, [this] { return posted_ > 0; });
            posted_ = 0;
        }
    }

private:
    static constexpr std::chrono::milliseconds FRAME{2};

    Brisko::CommandQueue queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int posted_ = 0;
};

}  // namespace sdk_test
