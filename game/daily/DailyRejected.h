// Daily boards the level checker could not win (levelcheck --daily 2026-01-01:2036-12-31 over this
// generator version 2: 44 of 4018 days; every next variant won): the day takes its next variant
// instead. Kept sorted; a new generator version starts this list afresh.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

namespace trailtown::daily {

// (date key YYYYMMDD, variant)
inline constexpr std::array<std::pair<int, int>, 44> REJECTED_DAYS = {{
    {20260525, 0}, {20260601, 0}, {20260715, 0}, {20260724, 0}, {20260821, 0}, {20261026, 0}, {20270220, 0},
    {20270302, 0}, {20270322, 0}, {20270712, 0}, {20270819, 0}, {20280130, 0}, {20280510, 0}, {20280725, 0},
    {20280805, 0}, {20290112, 0}, {20290328, 0}, {20290916, 0}, {20291020, 0}, {20291225, 0}, {20300201, 0},
    {20300723, 0}, {20301007, 0}, {20310129, 0}, {20310707, 0}, {20311121, 0}, {20320102, 0}, {20320115, 0},
    {20320222, 0}, {20320421, 0}, {20321216, 0}, {20321225, 0}, {20330321, 0}, {20331126, 0}, {20340219, 0},
    {20340809, 0}, {20340824, 0}, {20340901, 0}, {20341111, 0}, {20350605, 0}, {20350902, 0}, {20351121, 0},
    {20360322, 0}, {20361118, 0},
}};
static_assert(std::is_sorted(REJECTED_DAYS.begin(), REJECTED_DAYS.end()));

inline bool RejectedDay(int dateKey, int variant) {
    return std::binary_search(REJECTED_DAYS.begin(), REJECTED_DAYS.end(), std::pair{dateKey, variant});
}

}  // namespace trailtown::daily
