// Daily boards the level checker could not win (levelcheck --daily FROM:TO over this generator
// version): the day takes its next variant instead. Kept sorted; a new generator version starts this
// list afresh.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

namespace trailtown::daily {

// (date key YYYYMMDD, variant)
inline constexpr std::array<std::pair<int, int>, 0> REJECTED_DAYS = {};

inline bool RejectedDay(int dateKey, int variant) {
    return std::binary_search(REJECTED_DAYS.begin(), REJECTED_DAYS.end(), std::pair{dateKey, variant});
}

}  // namespace trailtown::daily
