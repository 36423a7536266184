/// \file
/// The retry state shared by the interstitial and the rewarded ad: a failed load is tried again after
/// 25, 50, 75, 75, ... seconds of real time, for ever; a successful load starts over at 25.
#pragma once

#include <cstdint>
#include <memory>

#include "sdk/ads/AdTypeBase.h"

namespace Brisko {

class FullscreenAdType : public AdTypeBase, public std::enable_shared_from_this<FullscreenAdType> {
public:
    static constexpr std::int32_t MaxRetryCount = 3;
    static constexpr std::int32_t RetryInterval = 25;

protected:
    /// The load operation of the class, run after a retry pause.
    virtual void LoadAd() = 0;
    void CountFailedLoad();
    void ResetRetries() { _retryAttempt = 0; }
    /// Does not wait; the load runs on the main thread once `delay` seconds of real time have passed.
    void TryLoadingAfterDelay(float delay);

private:
    std::int32_t _retryAttempt = 0;
};

}  // namespace Brisko
