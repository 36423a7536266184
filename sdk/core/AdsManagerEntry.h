/// \file
/// Where the bootstrap hands over to the ads manager ("then the ads manager starts"). The ads manager
/// installs its two operations here with Halcyra::SetAdsManagerEntry; until then the hand-over does
/// nothing.
#pragma once

#include <functional>

#include "sdk/ads/AdType.h"

namespace Brisko {

struct AdsManagerEntry {
    std::function<void()> PrepareManager;
    std::function<void(AdType)> Initialize;
};

}  // namespace Brisko
