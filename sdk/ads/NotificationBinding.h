// Binds a member function of a shared ad object to a mediation notification without keeping the
// object alive: a notification already in flight when the object is dropped then calls nothing.
#pragma once

#include <memory>

namespace Brisko::detail {

template <class Self, class... Args>
auto BindWeak(const std::shared_ptr<Self>& self, void (Self::*method)(Args...)) {
    return [weak = std::weak_ptr<Self>(self), method](Args... args) {
        if (std::shared_ptr<Self> live = weak.lock()) (live.get()->*method)(args...);
    };
}

}  // namespace Brisko::detail
