// The daily puzzle's board: one generated board a day, from the date alone, so that every player gets
// the same one. Moderate: the shapes of the generated levels 181 to 260 (three crowds, a cut lane or
// a bomb now and then), chosen by the day.
#pragma once

#include <cstdint>

#include "game/levelgen/LevelGen.h"

namespace trailtown::daily {

inline constexpr int SHAPE_FIRST = 181;
inline constexpr int SHAPE_LAST = 260;
// The level object that shows the daily board: the generated levels' (index 40 is level 41).
inline constexpr int DAILY_LEVEL_INDEX = 40;

// The dice of a day's board; variant counts the boards of that day passed over (DailyRejected.h).
std::uint64_t DailySeed(int day, int variant = 0);
// The level number whose shape the day's board takes.
int DailyShape(int day);
// The first variant of the day not rejected.
int DailyVariant(int day);
// The day's board, named "Daily" and its date key (Daily20270103).
levelgen::GenLevel DailyBoard(int day);

}  // namespace trailtown::daily
