// The multiplier meter on the win panel: which band the needle points at and what each band pays.
#pragma once

#include <optional>
#include <string>

namespace trailtown {

enum class NeedleBand { Double, DoubleAndHalf, Triple };

// The angle as the engine reports it (0 to 360); above 180 it counts as negative.
std::optional<NeedleBand> BandAt(float zAngle);
// Coins the band pays on a level of this index.
int BandReward(NeedleBand band, int levelIndex);
// The log line of a collect on this band ("2x----------" and the like).
const char* BandLogLine(NeedleBand band);

}  // namespace trailtown
