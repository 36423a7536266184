// Who the game is to the engine: the window's caption, the bundle id the publisher's settings server
// and cross-promotion know it by, and the folder of the saved progress ($XDG_DATA_HOME/trailtown), which
// players already have: it must never change.
#pragma once

#include "engine/core/Application.h"

namespace trailtown {

inline engine::AppIdentity GameIdentity() {
    return {.windowTitle = "Trail Town", .bundleId = "com.trailtown.game", .dataFolderName = "trailtown"};
}

}  // namespace trailtown
