// A level's difficulty from the bot's work on it: what its plan asks (crowds, crossing trails, detours,
// waits, obstacles), how hard the plan was to find (pairs of movers forecast) and how many plays it took.
#pragma once

#include <string>

#include "game/autoplay/AutoPlayer.h"

namespace trailtown::levelcheck {

double Difficulty(const autoplay::LevelReport& report);
// Why a won level is too easy to keep, or empty: past the first generated levels a board must make at
// least one crowd detour or wait.
std::string Trivial(const autoplay::LevelReport& report);

}  // namespace trailtown::levelcheck
