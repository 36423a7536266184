// The settings the ad types read at every use, so values replaced at run time (the remote settings)
// apply at once. Without a settings object: empty ids, the defaults otherwise.
#pragma once

#include <memory>
#include <string>

#include "sdk/ads/AdSettings.h"

namespace Brisko {

std::shared_ptr<AdSettings> CurrentAdSettings();
std::string InterstitialAdUnitId();
std::string RewardedAdUnitId();
std::string BannerAdUnitId();

}  // namespace Brisko
