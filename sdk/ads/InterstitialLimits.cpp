/*
 * Checks four limits in turn and answers with the text of the first one that refuses. The Count
 * and Note methods record events as they happen, and Refusal only reads what they left. The
 * session count and the rewarded-ad time live in memory and end with the process, while the day
 * count and the highest cleared stage go to PlayerPrefs and outlast it.
 */
#include "sdk/ads/InterstitialLimits.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/ads/DecimalText.h"

namespace Brisko {
namespace {

using engine::PlayerPrefs;
using engine::WallClock;

struct Session {
    std::int32_t shown = 0;
    // Empty until a rewarded ad closes, so the cooldown cannot hold anything back before then.
    std::optional<double> rewardedClosedAt;
};

Session& CurrentSession() {
    static Session session;
    return session;
}

std::int32_t Today() {
    constexpr std::int64_t TICKS_PER_DAY = WallClock::TICKS_PER_SECOND * 86'400;
    std::int64_t ticks = WallClock::Now();
    // Floor, so a tick before midnight never lands on the next day.
    std::int64_t day = ticks / TICKS_PER_DAY - (ticks % TICKS_PER_DAY < 0 ? 1 : 0);
    return static_cast<std::int32_t>(day);
}

// A stored value of another type, or a count below 0, reads as nothing stored.
std::int32_t StoredCount() {
    return std::max(PlayerPrefs::GetInt(InterstitialLimits::DAY_COUNT_KEY, 0), 0);
}

std::string Held(const std::string& reason, const char* field) {
    return "Interstitial ad held back: " + reason + " (" + field + ")";
}

}  // namespace

std::string InterstitialLimits::Refusal(const AdSettings& ads) {
    if (ads.interstitialMinCompletedLevel > 0 && CompletedLevel() < ads.interstitialMinCompletedLevel)
        return Held(std::to_string(CompletedLevel()) + " levels completed, " +
                        std::to_string(ads.interstitialMinCompletedLevel) + " needed",
                    "interstitialMinCompletedLevel");
    if (ads.interstitialMaxPerSession > 0 && ShownThisSession() >= ads.interstitialMaxPerSession)
        return Held(std::to_string(ShownThisSession()) + " shown this session, at most " +
                        std::to_string(ads.interstitialMaxPerSession),
                    "interstitialMaxPerSession");
    if (ads.interstitialMaxPerDay > 0 && ShownToday() >= ads.interstitialMaxPerDay)
        return Held(std::to_string(ShownToday()) + " shown today, at most " +
                        std::to_string(ads.interstitialMaxPerDay),
                    "interstitialMaxPerDay");
    const Session& session = CurrentSession();
    if (ads.interstitialCooldownAfterRewardedSeconds > 0 && session.rewardedClosedAt) {
        // With a close at 100 s and a cooldown of 30, a check at 110 s leaves 20 to wait; at 130 s
        // the wait is 0 and the ad is allowed.
        double wait = *session.rewardedClosedAt + ads.interstitialCooldownAfterRewardedSeconds -
                      engine::Time::RealtimeSinceStartupAsDouble();
        if (wait > 0)
            return Held(DecimalText(static_cast<float>(wait)) + " more seconds after the rewarded ad",
                        "interstitialCooldownAfterRewardedSeconds");
    }
    return {};
}

void InterstitialLimits::CountClosedInterstitial(const AdSettings& ads) {
    // Counted even when the day limit is off, since the session limit is separate.
    ++CurrentSession().shown;
    if (ads.interstitialMaxPerDay <= 0) return;
    std::int32_t today = Today();
    // Must be read before DAY_KEY moves, or yesterday's count would carry over. Stored day 100
    // with count 3 on day 101 gives 0 here, then 101 and 1 are written. With the clock back at day
    // 99 the count goes to 4 and the stored day stays 100.
    std::int32_t count = ShownToday();
    if (today > PlayerPrefs::GetInt(DAY_KEY, INT32_MIN)) PlayerPrefs::SetInt(DAY_KEY, today);
    PlayerPrefs::SetInt(DAY_COUNT_KEY, count + 1);
    // At once: the count must outlive a game closed before its next save.
    PlayerPrefs::Save();
}

void InterstitialLimits::NoteRewardedClosed() {
    CurrentSession().rewardedClosedAt = engine::Time::RealtimeSinceStartupAsDouble();
}

void InterstitialLimits::NoteStageCleared(int stageNum) {
    // CompletedLevel is never below 0, so stage 0 and negatives stop here too. With 12 stored,
    // replaying 5 writes nothing and clearing 13 does.
    if (stageNum <= CompletedLevel()) return;
    PlayerPrefs::SetInt(COMPLETED_LEVEL_KEY, stageNum);
    PlayerPrefs::Save();
}

std::int32_t InterstitialLimits::ShownThisSession() {
    return CurrentSession().shown;
}

// With no stored date the INT32_MIN default makes today later, so the count is 0.
std::int32_t InterstitialLimits::ShownToday() {
    // A later date than the stored one is a new day; an earlier one (a clock set back) is not.
    if (Today() > PlayerPrefs::GetInt(DAY_KEY, INT32_MIN)) return 0;
    return StoredCount();
}

std::int32_t InterstitialLimits::CompletedLevel() {
    return std::max(PlayerPrefs::GetInt(COMPLETED_LEVEL_KEY, 0), 0);
}

void InterstitialLimits::ResetSession() {
    CurrentSession() = {};
}

}  // namespace Brisko
