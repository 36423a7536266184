// The publisher's optional limits on interstitials, on top of the pacing: at most so many per session
// and per calendar day, none for a while after a rewarded ad closed, none before the player has
// completed a given level. Each is off at 0 (AdSettings). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Brisko {

class AdSettings;

class InterstitialLimits {
public:
    // The day count lives in the store with its local date (days since 0001-01-01), so it survives
    // restarts; a new day starts only when the date moves forward, so a clock set back resets nothing.
    static constexpr std::string_view DAY_KEY = "HalcyraInterstitialDay";
    static constexpr std::string_view DAY_COUNT_KEY = "HalcyraInterstitialDayCount";
    // The highest stage number the game reported cleared (EventTracker::ClearStage).
    static constexpr std::string_view COMPLETED_LEVEL_KEY = "HalcyraCompletedLevel";

    // Why the limits hold an interstitial back now (one log line's text), empty when they allow it.
    static std::string Refusal(const AdSettings& ads);

    // An interstitial has closed. The day count is kept only while that limit is on, so a game
    // without it writes nothing.
    static void CountClosedInterstitial(const AdSettings& ads);
    // A rewarded ad has closed: the cooldown starts now (real time since start-up).
    static void NoteRewardedClosed();
    // Negative stage numbers are ignored; a lower number than the stored one changes nothing.
    static void NoteStageCleared(int stageNum);

    static std::int32_t ShownThisSession();
    // As the per-day limit counts it today (0 on a later date than the stored one).
    static std::int32_t ShownToday();
    static std::int32_t CompletedLevel();

    // A new session: nothing shown, no rewarded ad closed (what a launch starts with; tests).
    static void ResetSession();
};

}  // namespace Brisko
