// Daily boards the level checker could not win (levelcheck --daily 2026-01-01:2036-12-31 over this
// generator version 3: 35 of 4018 days, and 2033-05-19's second variant too; every next variant won):
// the day takes its next variant instead. Kept sorted; a new generator version starts this list afresh.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

namespace trailtown::daily {

// (date key YYYYMMDD, variant)
inline constexpr std::array<std::pair<int, int>, 36> REJECTED_DAYS = {{
    {20260628, 0}, {20261005, 0}, {20261026, 0}, {20270101, 0}, {20280211, 0}, {20280304, 0}, {20280315, 0},
    {20280330, 0}, {20281127, 0}, {20290509, 0}, {20290519, 0}, {20300220, 0}, {20300323, 0}, {20300811, 0},
    {20310309, 0}, {20310613, 0}, {20310920, 0}, {20320831, 0}, {20320916, 0}, {20321013, 0}, {20321128, 0},
    {20330102, 0}, {20330228, 0}, {20330416, 0}, {20330519, 0}, {20330519, 1}, {20331009, 0}, {20331106, 0},
    {20331108, 0}, {20340824, 0}, {20341125, 0}, {20350916, 0}, {20351209, 0}, {20360302, 0}, {20360330, 0},
    {20360909, 0},
}};
static_assert(std::is_sorted(REJECTED_DAYS.begin(), REJECTED_DAYS.end()));

inline bool RejectedDay(int dateKey, int variant) {
    return std::binary_search(REJECTED_DAYS.begin(), REJECTED_DAYS.end(), std::pair{dateKey, variant});
}

}  // namespace trailtown::daily
