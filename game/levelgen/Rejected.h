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
    {189, 0}, {213, 0}, {278, 0}, {456, 0}, {467, 0}, {467, 1}, {481, 0},
    {646, 0}, {646, 1}, {646, 2}, {694, 0}, {694, 1}, {743, 0}, {808, 0}, {836, 0},
};

inline bool Rejected(int number, int attempt) {
    return std::binary_search(std::begin(REJECTED_DRAFTS), std::end(REJECTED_DRAFTS),
                              std::pair{number, attempt});
}

}  // namespace trailtown::levelgen
