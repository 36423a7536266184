/*
 * Books a solve of the running day, writing the streak and paying only when Solve counts it.
 */
#include "game/daily/DailyRun.h"

#include "engine/core/Log.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyStreak.h"

namespace trailtown::daily {

int RecordSolve() {
    if (!DailyRun::day) return 0;
    // Uses the day being played, not today's, so a puzzle finished after midnight counts for its
    // own date.
    const SolveResult result = Solve(LoadStreak(), *DailyRun::day);
    if (!result.counted) {
        engine::Log::Info("Daily " + FormatDate(*DailyRun::day) + " solved again; no reward");
        return 0;
    }
    StoreStreak(result.streak);
    engine::Log::Info("Daily " + FormatDate(*DailyRun::day) + " solved; streak " +
                      std::to_string(result.streak.days));
    return DAILY_COINS;
}

}  // namespace trailtown::daily
