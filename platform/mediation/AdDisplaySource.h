// What a display of a mediation SDK's ads needs from the SDK: where to say what would be on screen
// (the DisplayHook), what the player did to the ad on screen, and what the mediation debugger lists.
// A vendor SDK that draws its own ads has no use for it; a stand-in that draws nothing implements it.
// Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/mediation/DisplayHook.h"
#include "platform/mediation/MediationTypes.h"

namespace platform::mediation {

// What the mediation debugger lists per ad unit.
enum class AdUnitState { NotRequested, Loading, Loaded, Showing, Failed };
std::string_view AdUnitStateLabel(AdUnitState state);

struct AdUnitStatus {
    std::string adUnitId;
    std::optional<AdFormat> format;  // none: initialized with the SDK but never used
    AdUnitState state = AdUnitState::NotRequested;
    std::optional<ErrorInfo> lastError;  // of the latest failed load, until the next load
};

// A line that the SDK on top wants the debugger to show below the ad units (its integration
// self-check); the display colours it by its state.
enum class DiagnosticsState { Heading, Ok, Warn, Fail, Pending };
struct DiagnosticsLine {
    DiagnosticsState state = DiagnosticsState::Heading;
    std::string text;
};
// Asked each time the debugger is drawn, on the main thread.
using DiagnosticsLinesProvider = std::function<std::vector<DiagnosticsLine>()>;

class AdDisplaySource {
public:
    virtual ~AdDisplaySource() = default;

    // Replaces the display told what would be on screen; empty: none.
    virtual void SetDisplayHook(std::shared_ptr<DisplayHook> hook) = 0;
    // The display's close button. A rewarded ad watched to the end grants its reward first.
    // False when nothing is showing.
    virtual bool CloseFullscreenAd(bool watchedToEnd) = 0;
    // The rewarded countdown has run out: grants the showing ad's reward now, at most once per show.
    // False when there is nothing to grant.
    virtual bool GrantReward() = 0;
    // The player tapped the showing full-screen ad. False when nothing is showing.
    virtual bool ClickFullscreenAd() = 0;
    // The player tapped the banner of this ad unit.
    virtual void ClickBanner(const std::string& adUnitId) = 0;

    // ---- the mediation debugger ----
    virtual bool IsInitialized() const = 0;
    // Every ad unit initialized or used, sorted by id.
    virtual std::vector<AdUnitStatus> AdUnitStatuses() const = 0;

    // Set by the SDK that uses this mediation SDK, not by the mediation SDK itself; empty: none.
    void SetDiagnosticsLinesProvider(DiagnosticsLinesProvider provider) {
        diagnostics_ = std::move(provider);
    }
    std::vector<DiagnosticsLine> DiagnosticsLines() const {
        return diagnostics_ ? diagnostics_() : std::vector<DiagnosticsLine>{};
    }

private:
    DiagnosticsLinesProvider diagnostics_;
};

}  // namespace platform::mediation
