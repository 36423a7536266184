// Build-time keys of the ad-mediation and attribution SDKs. Never log or show them.
#pragma once

#include <string_view>

namespace Brisko {

struct Keys {
    static const std::string_view HALCYRA_MAX_KEY;
    static const std::string_view HALCYRA_SINGULAR_API_KEY;
    static const std::string_view HALCYRA_SINGULAR_SECRET_KEY;
};

}  // namespace Brisko
