#include "platform/http/CancellationToken.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace platform::http {
namespace detail {

struct CancellationState {
    std::mutex mutex;
    std::atomic<bool> cancelled{false};
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::function<void()>> callbacks;
};

}  // namespace detail

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
    other.id_ = 0;
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void CancellationRegistration::Reset() {
    if (auto state = state_.lock()) {
        std::lock_guard lock(state->mutex);
        state->callbacks.erase(id_);
    }
    state_.reset();
    id_ = 0;
}

bool CancellationToken::IsCancellationRequested() const {
    return state_ && state_->cancelled.load();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    CancellationRegistration registration;
    if (!state_ || !callback) return registration;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->cancelled.load()) {
            registration.state_ = state_;
            registration.id_ = state_->nextId++;
            state_->callbacks.emplace(registration.id_, std::move(callback));
            return registration;
        }
    }
    callback();
    return registration;
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() {
    std::vector<std::function<void()>> toRun;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled.exchange(true)) return;
        for (auto& [id, callback] : state_->callbacks)
            toRun.push_back(std::move(callback));
        state_->callbacks.clear();
    }
    // Outside the lock, so a callback may register or unregister without deadlock.
    for (auto& callback : toRun)
        callback();
}

bool CancellationTokenSource::IsCancellationRequested() const {
    return state_->cancelled.load();
}

}  // namespace platform::http
