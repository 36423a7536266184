// What the game controller asks of collaborators that are built elsewhere and may be absent: the ad
// glue (interstitials, rewarded videos and the reward slot) and the refill-lives popup. Each
// registers itself here when it exists; the controller skips the step when nothing is registered.
#pragma once

#include <functional>

namespace trailtown {

class AdGlue {
public:
    virtual ~AdGlue() = default;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;

    static inline AdGlue* current = nullptr;
    // What the glue grants once a rewarded video has been watched to the end.
    static inline std::function<void()> onVideoSuccessReward;
};

class RefillPopup {
public:
    virtual ~RefillPopup() = default;
    virtual void InitView() = 0;
    virtual void HideView() = 0;

    static inline RefillPopup* current = nullptr;
};

}  // namespace trailtown
