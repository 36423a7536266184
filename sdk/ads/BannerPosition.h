/// \file
/// Banner placement, with the ad-mediation SDK's values.
#pragma once

#include <cstdint>

namespace Brisko {

enum class BannerPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

}  // namespace Brisko
