// Routines: C++20 coroutines stepped by the engine once a frame, after Update.
//
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ... co_await NextFrame{}; }
//   StartCoroutine(Blink());
//
// A routine runs synchronously up to its first wait; every wait costs at least one frame. A routine may
// co_await another Routine, which then runs to completion first. Write routines as member functions or
// free functions taking their arguments by value: a capturing lambda must outlive its coroutine.
// A WaitUntil is awaited by name (see await_transform below).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

struct NextFrame {};
// Scaled game time; frozen while the time scale is 0.
struct WaitForSeconds {
    float seconds;
};
// Real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    enum class WaitKind { None, Frame, Scaled, Realtime, Until };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0;
        std::function<bool()> waitCondition;
        std::coroutine_handle<promise_type> pendingChild;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) {
            waitKind = WaitKind::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitForSeconds w) {
            waitKind = WaitKind::Scaled;
            waitSeconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            waitKind = WaitKind::Realtime;
            waitSeconds = w.seconds;
            return {};
        }
        // GCC 12 destroys a temporary with a destructor twice when it sits in a co_await expression,
        // and a capturing lambda is such a temporary: name the condition first, then await it.
        //   WaitUntil ready{[p] { return p->done; }};
        //   co_await ready;
        std::suspend_always await_transform(WaitUntil& w) {
            waitKind = WaitKind::Until;
            waitCondition = std::move(w.condition);
            return {};
        }
        std::suspend_always await_transform(WaitUntil&& w) = delete;
        std::suspend_always await_transform(Routine&& child) {
            waitKind = WaitKind::None;
            pendingChild = child.Release();
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
