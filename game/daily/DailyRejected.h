// Daily boards the level checker could not win (levelcheck --daily 2026-01-01:2036-12-31 over this
// generator version, 52 of 4018 days, then their next variants again): the day takes its next variant
// instead. Kept sorted; a new generator version starts this list afresh.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

namespace trailtown::daily {

// (date key YYYYMMDD, variant)
inline constexpr std::array<std::pair<int, int>, 54> REJECTED_DAYS = {{
    {20260624, 0}, {20260803, 0}, {20260806, 0}, {20261005, 0}, {20270402, 0}, {20270512, 0}, {20270609, 0},
    {20270922, 0}, {20280206, 0}, {20280223, 0}, {20280226, 0}, {20280528, 0}, {20280829, 0}, {20280914, 0},
    {20281209, 0}, {20281228, 0}, {20290115, 0}, {20290813, 0}, {20300119, 0}, {20301101, 0}, {20301204, 0},
    {20310310, 0}, {20310506, 0}, {20310914, 0}, {20310914, 1}, {20320306, 0}, {20320818, 0}, {20330103, 0},
    {20330110, 0}, {20330110, 1}, {20330409, 0}, {20330509, 0}, {20330510, 0}, {20330603, 0}, {20330630, 0},
    {20331110, 0}, {20340316, 0}, {20340324, 0}, {20340611, 0}, {20340719, 0}, {20340725, 0}, {20340921, 0},
    {20341004, 0}, {20341020, 0}, {20341128, 0}, {20350110, 0}, {20350514, 0}, {20350630, 0}, {20350717, 0},
    {20350830, 0}, {20360112, 0}, {20360303, 0}, {20360316, 0}, {20360708, 0},
}};
static_assert(std::is_sorted(REJECTED_DAYS.begin(), REJECTED_DAYS.end()));

inline bool RejectedDay(int dateKey, int variant) {
    return std::binary_search(REJECTED_DAYS.begin(), REJECTED_DAYS.end(), std::pair{dateKey, variant});
}

}  // namespace trailtown::daily
