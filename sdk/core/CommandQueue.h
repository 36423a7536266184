/// \file
/// First-in-first-out queue of callbacks for the main thread: filled from any thread, drained on the
/// main thread once a frame. The main-thread dispatcher wraps it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace Brisko {

class CommandQueue {
public:
    /// Any thread. Blocks while another thread drains.
    void Enqueue(std::function<void()> action);

    /// Runs queued callbacks in order while holding the lock. A callback queued from inside a callback
    /// (same thread; the lock is re-entrant) runs in this drain, right after the ones before it. A
    /// throwing callback ends the drain and its exception propagates; it is not run again, and the
    /// callbacks behind it run at the next drain.
    void Drain();

    std::size_t Count() const;

private:
    mutable std::recursive_mutex mutex_;
    std::deque<std::function<void()>> commands_;
};

}  // namespace Brisko
