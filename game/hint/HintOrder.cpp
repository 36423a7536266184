/*
 * Picks the next crowd to hint in one pass over the planned trails, keeping the hardest that is
 * not skipped.
 */
#include "game/hint/HintOrder.h"

namespace trailtown {

namespace {

// Whether a should be shown before b.
bool Harder(const HintTrail& a, const HintTrail& b) {
    // A detour of length 6 comes before a plain trail of length 9.
    bool forcedA = a.detour || a.wait, forcedB = b.detour || b.wait;
    if (forcedA != forcedB) return forcedA;
    if (a.length != b.length) return a.length > b.length;
    return a.crowd < b.crowd;
}

}  // namespace

std::optional<std::size_t> NextHint(const std::vector<HintTrail>& trails, const std::vector<bool>& skip) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < trails.size(); ++i) {
        int crowd = trails[i].crowd;
        // A crowd past the end of skip counts as open, so the flags may be fewer than the crowds.
        if (crowd >= 0 && static_cast<std::size_t>(crowd) < skip.size() &&
            skip[static_cast<std::size_t>(crowd)])
            continue;
        if (!best || Harder(trails[i], trails[*best])) best = i;
    }
    return best;
}

bool HintIsFree(int level, bool freeHintTaken) {
    return level >= 1 && level <= FREE_HINT_LAST_LEVEL && !freeHintTaken;
}

}  // namespace trailtown
