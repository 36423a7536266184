// Multicast event: handlers added and removed at run time, invoked in the order they were added.
// A handler bound to a scene object is skipped once that object is destroyed, so a forgotten
// unsubscribe can never call into freed memory.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Id = std::uint64_t;

    Id Add(std::function<void(Args...)> fn) { return Push(nullptr, {}, std::move(fn)); }

    template <class T>
    Id Add(T* owner, void (T::*method)(Args...)) {
        return Push(
            owner, KeyOf(method), [owner, method](Args... a) { (owner->*method)(a...); }, LiveRef(owner));
    }
    // Removes one registration of this owner and method, like removing a delegate.
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        auto key = KeyOf(method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->owner == owner && it->key == key) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    void Remove(Id id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->id == id) {
                handlers_.erase(it);
                return;
            }
    }
    void RemoveAll(const void* owner) {
        std::erase_if(handlers_, [owner](const Handler& h) { return h.owner == owner; });
    }
    void Clear() { handlers_.clear(); }
    int Count() const { return static_cast<int>(handlers_.size()); }
    bool Empty() const { return handlers_.empty(); }

    // Handlers added or removed during the call take effect from the next call.
    void Invoke(Args... args) {
        if (handlers_.empty()) return;
        std::vector<Handler> snapshot = handlers_;
        for (Handler& h : snapshot) {
            if (h.bound && !h.liveOwner) continue;
            h.fn(args...);
        }
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Handler {
        Id id;
        const void* owner;
        Key key;
        std::function<void(Args...)> fn;
        bool bound;
        Ref<Object> liveOwner;
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    template <class T>
    static Ref<Object> LiveRef(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>)
            return Ref<Object>(owner);
        else
            return {};
    }
    template <class T>
    Id Push(T* owner, Key key, std::function<void(Args...)> fn, Ref<Object> live = {}) {
        handlers_.push_back({++nextId_, owner, key, std::move(fn), std::is_base_of_v<Object, T>, live});
        return nextId_;
    }
    Id Push(std::nullptr_t, Key key, std::function<void(Args...)> fn) {
        handlers_.push_back({++nextId_, nullptr, key, std::move(fn), false, {}});
        return nextId_;
    }

    std::vector<Handler> handlers_;
    Id nextId_ = 0;
};

}  // namespace engine
