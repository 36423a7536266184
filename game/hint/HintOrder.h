// Which crowd a hint shows, and what a hint costs. The hardest crowd first: one whose winning trail
// must detour or wait comes before one that need not, and among them the longer trail first; ties go
// by spawn order.
#pragma once

#include <optional>
#include <vector>

#include "game/hint/HintLinks.h"

namespace trailtown {

// Levels whose first hint is free.
inline constexpr int FREE_HINT_LAST_LEVEL = 5;

// A trail this much longer than the straight legs (start, paint point, parking) is a detour.
inline constexpr float DETOUR_RATIO = 1.25f;

// Index in trails of the next crowd to show, skipping those flagged in skip (by crowd); none when
// every crowd is drawn or hinted.
std::optional<std::size_t> NextHint(const std::vector<HintTrail>& trails, const std::vector<bool>& skip);

// True when the hint about to be given is free: the first of a level from 1 to FREE_HINT_LAST_LEVEL.
bool HintIsFree(int level, bool freeHintTaken);

}  // namespace trailtown
