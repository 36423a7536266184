// Drafts the level checker failed (levelcheck --levels 41-1000 over this generator version): not won,
// or too easy (no crowd has to detour or wait). The generator passes them over for the next draft of
// the same number. Kept sorted; tools/levelgen/rejected.py writes it from a check's output, and a new
// generator version starts it afresh.
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

namespace trailtown::levelgen {

// (level number, draft)
inline constexpr std::pair<int, int> REJECTED_DRAFTS[] = {
    {55, 0},   {65, 0},  {68, 0},  {70, 0},   {82, 0},  {85, 0},   {95, 0},   {111, 0},  {111, 1},
    {113, 0},  {119, 0}, {119, 1}, {121, 0},  {122, 0}, {125, 0},  {128, 0},  {129, 0},  {129, 1},
    {134, 0},  {135, 0}, {135, 1}, {139, 0},  {139, 1}, {139, 2},  {144, 0},  {149, 0},  {151, 0},
    {162, 0},  {164, 0}, {166, 0}, {172, 0},  {172, 1}, {176, 0},  {176, 1},  {177, 0},  {191, 0},
    {193, 1},  {197, 0}, {205, 0}, {207, 0},  {207, 1}, {212, 0},  {220, 0},  {224, 2},  {226, 0},
    {229, 1},  {231, 1}, {250, 0}, {273, 0},  {273, 3}, {276, 1},  {281, 0},  {286, 0},  {289, 2},
    {290, 0},  {301, 3}, {301, 7}, {309, 1},  {320, 0}, {355, 0},  {358, 4},  {368, 1},  {376, 5},
    {379, 0},  {390, 0}, {391, 0}, {391, 4},  {391, 7}, {399, 1},  {401, 0},  {401, 1},  {414, 2},
    {414, 5},  {415, 0}, {428, 0}, {433, 0},  {439, 0}, {444, 8},  {459, 3},  {463, 2},  {476, 22},
    {479, 2},  {480, 0}, {486, 1}, {490, 0},  {501, 1}, {510, 0},  {510, 1},  {542, 10}, {547, 8},
    {565, 0},  {565, 1}, {566, 5}, {576, 3},  {576, 4}, {606, 7},  {633, 11}, {642, 14}, {649, 3},
    {662, 20}, {673, 0}, {675, 0}, {685, 0},  {687, 0}, {689, 12}, {690, 0},  {701, 1},  {701, 2},
    {702, 8},  {715, 0}, {730, 0}, {734, 20}, {739, 1}, {745, 0},  {784, 1},  {788, 7},  {830, 0},
    {843, 0},  {857, 4}, {890, 0}, {893, 5},  {895, 0}, {904, 1},  {921, 12}, {928, 0},  {934, 4},
    {943, 10}, {954, 5}, {957, 7}, {964, 1},  {978, 4}, {988, 22}, {990, 0},  {996, 8},
};

inline bool Rejected(int number, int attempt) {
    return std::binary_search(std::begin(REJECTED_DRAFTS), std::end(REJECTED_DRAFTS),
                              std::pair{number, attempt});
}

}  // namespace trailtown::levelgen
