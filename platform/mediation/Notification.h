// Multicast notification of a vendor SDK, safe to register on and fire from any thread. Handlers run
// on the firing thread, outside the lock, from a snapshot taken when the call starts: a handler added
// or removed meanwhile takes effect from the next call.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::mediation {

template <class... Args>
class Notification {
public:
    using Handler = void (*)(Args...);
    using Id = std::uint64_t;

    // A plain function, removable by itself (several registrations add up, as with delegates).
    void Add(Handler handler) { Push(handler, handler); }
    // Removes one registration of `handler`; nothing when there is none.
    void Remove(Handler handler) {
        std::lock_guard lock(mutex_);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->key == handler) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    // Any callable; removed through the returned id.
    Id Subscribe(std::function<void(Args...)> callback) { return Push(nullptr, std::move(callback)); }
    void Unsubscribe(Id id) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }

    int Count() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(entries_.size());
    }
    int Count(Handler handler) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const Entry& e : entries_)
            n += e.key == handler ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        for (const Entry& e : snapshot)
            e.callback(args...);
    }

private:
    struct Entry {
        Id id;
        Handler key;
        std::function<void(Args...)> callback;
    };
    Id Push(Handler key, std::function<void(Args...)> callback) {
        std::lock_guard lock(mutex_);
        entries_.push_back({++nextId_, key, std::move(callback)});
        return nextId_;
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    Id nextId_ = 0;
};

}  // namespace platform::mediation
