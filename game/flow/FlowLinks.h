// What the game controller asks of collaborators that are built elsewhere and may be absent: the ad
// glue (interstitials, rewarded videos and the reward slot) and the refill-lives popup. Each
// registers itself here when it exists; the controller skips the step when nothing is registered.
#pragma once

#include <functional>

namespace trailtown {

class AdGlue {
public:
    using OnVideoSuccessReward = std::function<void()>;

    virtual ~AdGlue() = default;
    // An interstitial, when the ad rules allow one now; the panels' next and retry buttons.
    virtual void ShowInterstitial() = 0;
    // Shows a rewarded video for the handler now in onVideoSuccessReward.
    virtual void ShowRewardedVideo() = 0;

    static inline AdGlue* current = nullptr;
    // What the glue grants once a rewarded video has been watched to the end. The game stores its
    // handler here just before asking for the video; it is not cleared after use.
    static inline OnVideoSuccessReward onVideoSuccessReward;
};

class RefillPopup {
public:
    virtual ~RefillPopup() = default;
    // Redraws the hearts for the stored lives and enables the buy and close buttons; each time it opens.
    virtual void InitView() = 0;
    // Closes the popup.
    virtual void HideView() = 0;

    static inline RefillPopup* current = nullptr;
};

}  // namespace trailtown
