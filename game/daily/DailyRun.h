// The daily puzzle being played, if any. It lasts from the Daily button (or --daily) through retries
// to the win panel or the skip, which bring the player back to their level; it is not stored, so a
// restart is back at the levels. While it runs, the saved level and its records stay as they are, a
// fail spends no life, and the first solve of a day pays DAILY_COINS, as a level win from the 21st
// board on pays without a video.
#pragma once

#include <optional>

namespace trailtown::daily {

inline constexpr int DAILY_COINS = 100;

struct DailyRun {
    static inline std::optional<int> day;
};

inline bool Running() {
    return DailyRun::day.has_value();
}
// Records the running day as solved (streak and last day, written to the store unsaved) and says the
// coins it pays: DAILY_COINS on that day's first solve, else 0. 0 when no daily runs.
int RecordSolve();

}  // namespace trailtown::daily
