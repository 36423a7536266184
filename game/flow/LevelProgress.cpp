/*
 * Two pure lookups on the level index: which index follows it, and which environment and road
 * entries go with it.
 */
#include "game/flow/LevelProgress.h"

namespace trailtown {

int NextLevelIndex(int storedIndex, int levelCount) {
    // With 50 levels, 48 is followed by 49, and 49 wraps to 21.
    return storedIndex + 1 > levelCount - 1 ? WRAP_LEVEL_INDEX : storedIndex + 1;
}

std::optional<EnvironmentRoad> EnvironmentRoadFor(int levelIndex) {
    if (levelIndex < 0) return std::nullopt;
    if (levelIndex <= 9) return EnvironmentRoad{0, 1, 0, 1};
    if (levelIndex <= 19) return EnvironmentRoad{1, 0, 2, 3};
    if (levelIndex <= 29) return EnvironmentRoad{0, 1, 1, 0};
    if (levelIndex <= 35) return EnvironmentRoad{1, 0, 2, 3};
    if (levelIndex <= 39) return EnvironmentRoad{1, 0, 3, 2};
    // The generated levels: the four looks in turn, ten levels each.
    static constexpr EnvironmentRoad LOOKS[] = {{0, 1, 0, 1}, {1, 0, 2, 3}, {0, 1, 1, 0}, {1, 0, 3, 2}};
    // 75 gives 7 % 4 = 3, the last look.
    return LOOKS[(levelIndex / 10) % 4];
}

}  // namespace trailtown
