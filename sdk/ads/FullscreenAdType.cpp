#include "sdk/ads/FullscreenAdType.h"

#include <algorithm>
#include <utility>

#include "engine/core/Routine.h"
#include "sdk/core/MainThreadDispatcher.h"

namespace Brisko {
namespace {

// Holds the object, so a retry pending when the ads manager drops it still runs (and finds its
// type inactive, or loads the unit again).
engine::Routine LoadAfter(std::shared_ptr<FullscreenAdType> ad, float delay,
                          void (*load)(FullscreenAdType&)) {
    co_await engine::WaitForSecondsRealtime{delay};
    load(*ad);
}

}  // namespace

void FullscreenAdType::CountFailedLoad() {
    _retryAttempt = std::min(_retryAttempt + 1, MaxRetryCount);
    TryLoadingAfterDelay(static_cast<float>(_retryAttempt * RetryInterval));
}

void FullscreenAdType::TryLoadingAfterDelay(float delay) {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::Instance();
    if (!dispatcher) return;
    dispatcher->StartCoroutine(
        LoadAfter(shared_from_this(), delay, [](FullscreenAdType& ad) { ad.LoadAd(); }));
}

}  // namespace Brisko
