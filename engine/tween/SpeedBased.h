// Speed-based tweens: the duration argument is a speed, and the time taken follows from the distance.
#pragma once

#include <cmath>

namespace engine {

// Seconds to cover `distance` (a path length, a vector magnitude or degrees) at `speed` per second.
// A speed that is not a positive finite number, or a distance that is negative or not finite, gives 0:
// the tween completes at once instead of never.
inline float SpeedBasedDuration(float distance, float speed) {
    if (!(speed > 0.0f) || !std::isfinite(speed) || !(distance >= 0.0f) || !std::isfinite(distance))
        return 0.0f;
    return distance / speed;
}

}  // namespace engine
