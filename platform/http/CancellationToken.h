// Cooperative cancellation: a source requests it, tokens copied from the source observe it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::http {

namespace detail {
struct CancellationState;
}

// Removes a registered callback when destroyed. A callback already running on another thread at that
// moment still finishes, so it must not rely on the registering object.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    ~CancellationRegistration() { Reset(); }
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;

    void Reset();

private:
    friend class CancellationToken;
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return state_ != nullptr; }
    bool IsCancellationRequested() const;
    // Runs `callback` when cancellation is requested, on the cancelling thread; at once, on this
    // thread, when it already was.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();

    // Idempotent; runs the registered callbacks on the calling thread.
    void Cancel();
    bool IsCancellationRequested() const;
    CancellationToken Token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace platform::http
