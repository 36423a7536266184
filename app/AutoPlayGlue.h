// --autoplay: the bot with the ad simulator's screens as what it has to close first.
#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "game/autoplay/AutoPlayer.h"

namespace platform::adoverlay {
class AdOverlay;
}

namespace trailtown {

std::unique_ptr<autoplay::AutoPlayer> MakeAutoPlayer(const Options& options,
                                                     platform::adoverlay::AdOverlay* ads);

}  // namespace trailtown
