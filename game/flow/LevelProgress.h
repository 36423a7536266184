// The rules that tie the level index to what the board shows and to where the game goes next.
#pragma once

#include <optional>

namespace trailtown {

// After the last level the game keeps cycling from the 22nd level object, never from the first.
inline constexpr int WRAP_LEVEL_INDEX = 21;
// The level index after storedIndex; what a win or skip stores.
int NextLevelIndex(int storedIndex, int levelCount);

// Which environment and road entries a level index switches on and off; from index 40 on (the
// generated levels) the four looks take turns by tens; none for negative indices, where the scene's
// own choice stands.
struct EnvironmentRoad {
    int environmentOn, environmentOff;
    int roadOn, roadOff;
    bool operator==(const EnvironmentRoad&) const = default;
};
std::optional<EnvironmentRoad> EnvironmentRoadFor(int levelIndex);

}  // namespace trailtown
