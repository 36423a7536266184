// The streak of daily puzzles solved on consecutive days, and the last day solved. Only a solve of a
// day later than the last one solved counts: solving the same day again, or a day before it (a clock
// set back), neither extends the streak nor pays again.
#pragma once

#include <optional>

namespace trailtown::daily {

struct Streak {
    int days = 0;                   // solved in a row up to lastSolved
    std::optional<int> lastSolved;  // day
    bool operator==(const Streak&) const = default;
};

struct SolveResult {
    Streak streak;
    bool counted = false;  // a new day: the streak moved and the reward is due
};

// Solving the puzzle of day: one more when the last solved was the day before, else a new streak of 1.
SolveResult Solve(const Streak& streak, int day);
// What the player sees today: the streak while it can still go on (last solved today or yesterday),
// else 0.
int ShownDays(const Streak& streak, int today);

// The stored streak, under the keys below; an absent or unreadable value is no streak.
inline constexpr const char* STREAK_KEY = "DailyStreak";
inline constexpr const char* LAST_SOLVED_KEY = "DailyLastSolved";  // YYYYMMDD
Streak LoadStreak();
// Writes both keys; the caller saves the store, with the coins of the solve in the same write.
void StoreStreak(const Streak& streak);

}  // namespace trailtown::daily
