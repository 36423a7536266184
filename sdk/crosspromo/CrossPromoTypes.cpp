/*
 * Registers the video types first, then CPButton under the name that scene files use.
 */
#include "sdk/crosspromo/CrossPromoTypes.h"

#include "engine/core/Reflection.h"
#include "engine/video/VideoPlayer.h"
#include "sdk/crosspromo/CPButton.h"

namespace Brisko {

void RegisterCrossPromoComponents() {
    engine::RegisterVideoTypes();
    engine::Registry::RegisterComponent<CPButton>("CPButton");
}

}  // namespace Brisko
