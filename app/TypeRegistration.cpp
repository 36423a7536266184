/*
 * Fills the engine's component registry with the types of the engine, the demo, the game and the
 * SDK, and installs the hint solver along the way. It has to run before a scene naming one of
 * these types is loaded.
 */
#include "app/TypeRegistration.h"

#include "app/demo/DemoController.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/CoreTypes.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UiTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/ads/AdsGlue.h"
#include "game/hint/SolverHints.h"
#include "sdk/crosspromo/CrossPromoTypes.h"
#include "sdk/example/ExampleTypes.h"
#include "sdk/splash/SplashTypes.h"

namespace trailtown {

void RegisterAllTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterCameraTypes();
    engine::RegisterGraphicsTypes();
    engine::RegisterUiTypes();
    engine::RegisterTweenTypes();
    engine::RegisterAudioTypes();
    // The demo's controller belongs to no group function, so it is registered singly; scene files
    // must spell its name exactly as this string.
    engine::Registry::RegisterComponent<DemoController>("DemoController");
    RegisterGameTypes();
    RegisterAdsGlueTypes();
    // The hint button plans with the bot's solver, which the game's core does not link.
    InstallSolverHints();
    Brisko::RegisterSplashComponents();
    Brisko::RegisterExampleComponents();
    Brisko::RegisterCrossPromoComponents();
}

}  // namespace trailtown
