/*
 * Works out, shows and stores the run of consecutive days solved. Solve and ShownDays only
 * calculate on the Streak they are given, while LoadStreak and StoreStreak deal with the store. In
 * memory the last day is a day number, in the store a date key.
 */
#include "game/daily/DailyStreak.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/daily/DailyDate.h"
#include "game/flow/StoredInt.h"

namespace trailtown::daily {

SolveResult Solve(const Streak& streak, int day) {
    if (streak.lastSolved && day <= *streak.lastSolved) return {streak, false};
    Streak next;
    // With 4 days up to day 100, solving day 101 gives 5 and solving day 103 gives 1.
    next.days = streak.lastSolved && *streak.lastSolved == day - 1 ? streak.days + 1 : 1;
    next.lastSolved = day;
    return {next, true};
}

int ShownDays(const Streak& streak, int today) {
    // A gap of 1 means yesterday, so today's solve can still extend the streak.
    if (!streak.lastSolved || today - *streak.lastSolved > 1) return 0;
    return streak.days;
}

Streak LoadStreak() {
    Streak s;
    std::optional<int> key = ReadStoredInt(LAST_SOLVED_KEY);
    if (key) s.lastSolved = DayOfKey(*key);
    if (key && !s.lastSolved)
        engine::Log::Warning("Daily: stored last solved day " + std::to_string(*key) +
                             " is no date; no streak");
    std::optional<int> days = ReadStoredInt(STREAK_KEY);
    // A count without a valid day is dropped. A valid day with a missing or non-positive count
    // keeps lastSolved, so that day still cannot be counted twice.
    s.days = s.lastSolved && days && *days > 0 ? *days : 0;
    return s;
}

void StoreStreak(const Streak& streak) {
    engine::PlayerPrefs::SetInt(STREAK_KEY, streak.days);
    if (streak.lastSolved) engine::PlayerPrefs::SetInt(LAST_SOLVED_KEY, DateKey(*streak.lastSolved));
}

}  // namespace trailtown::daily
