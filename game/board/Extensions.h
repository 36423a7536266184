// Small vector helpers of the board code.
#pragma once

#include "engine/math/Vector.h"

namespace trailtown {

struct Extensions {
    // The vector with its height replaced.
    static constexpr engine::Vector3 Y(engine::Vector3 vec, float y) { return {vec.x, y, vec.z}; }
};

}  // namespace trailtown
