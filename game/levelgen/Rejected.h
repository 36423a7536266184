// Drafts the level checker could not win (levelcheck --levels 41-1000 over this generator version):
// the generator passes them over for the next draft of the same number. Kept sorted; a new generator
// version starts this list afresh.
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

namespace trailtown::levelgen {

// (level number, draft)
inline constexpr std::pair<int, int> REJECTED_DRAFTS[] = {
    {189, 0}, {224, 1},  {238, 1},  {262, 0}, {299, 1},  {299, 2}, {299, 4}, {309, 0}, {339, 0},
    {486, 0}, {509, 2},  {543, 10}, {544, 0}, {593, 19}, {666, 1}, {713, 0}, {724, 4}, {737, 16},
    {753, 3}, {756, 10}, {774, 6},  {783, 4}, {804, 14}, {862, 7}, {874, 2}, {876, 8}, {879, 8},
    {899, 0}, {907, 4},  {917, 12}, {964, 2}, {983, 2},  {993, 0},
};

inline bool Rejected(int number, int attempt) {
    return std::binary_search(std::begin(REJECTED_DRAFTS), std::end(REJECTED_DRAFTS),
                              std::pair{number, attempt});
}

}  // namespace trailtown::levelgen
