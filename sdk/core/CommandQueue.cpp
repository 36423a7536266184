#include "sdk/core/CommandQueue.h"

#include <utility>

namespace Brisko {

void CommandQueue::Enqueue(std::function<void()> action) {
    // An empty callback would throw when run and end a drain for nothing.
    if (!action) return;
    std::lock_guard lock(mutex_);
    commands_.push_back(std::move(action));
}

void CommandQueue::Drain() {
    std::lock_guard lock(mutex_);
    while (!commands_.empty()) {
        std::function<void()> action = std::move(commands_.front());
        commands_.pop_front();
        action();
    }
}

std::size_t CommandQueue::Count() const {
    std::lock_guard lock(mutex_);
    return commands_.size();
}

}  // namespace Brisko
