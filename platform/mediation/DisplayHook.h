// Where a mediation SDK that draws nothing itself (an AdDisplaySource, such as MediationStandIn) tells
// its display what would be on screen: a full-screen ad with its close button, the rewarded countdown
// and the banner strip belong to whoever implements this. Called on the main thread.
#pragma once

#include <string>

#include "platform/mediation/MediationTypes.h"

namespace platform::mediation {

struct BannerView {
    bool created = false;
    bool shown = false;
    bool loaded = false;  // has an ad to show
    BannerPosition position = BannerPosition::BottomCenter;
};

class DisplayHook {
public:
    virtual ~DisplayHook() = default;
    virtual void FullscreenShown(AdFormat /*format*/, const AdInfo& /*ad*/) {}
    // Closed by the close button, by its own timer, or by the SDK's teardown.
    virtual void FullscreenClosed(AdFormat /*format*/, const AdInfo& /*ad*/) {}
    virtual void BannerChanged(const std::string& /*adUnitId*/, const BannerView& /*view*/) {}
    virtual void DebuggerShown() {}
    // True when the display closes full-screen ads itself (its close button, its countdown): the
    // stand-in's showSeconds timer then stays off, or it would pull the ad from under the player.
    virtual bool ClosesFullscreenAds() const { return false; }
};

}  // namespace platform::mediation
