/*
 * Fills the engine's type registry, so that scenes and templates can refer to the game's types by
 * string. One function does it in three steps: the types of the engine's own modules, then the
 * game's enums with their numbers, then its component classes. It creates no game object and keeps
 * no state of its own; the result lands in the shared Registry. The ad glue's three components are
 * registered separately by RegisterAdsGlueTypes, so an app whose scenes name them has to make both
 * calls.
 */
#include "game/RegisterGameTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UiTypes.h"
#include "game/board/LevelBoard.h"
#include "game/board/LevelManager.h"
#include "game/board/Obstacle_Manager.h"
#include "game/board/StartMarker.h"
#include "game/board/TargetPoint.h"
#include "game/board/colorPoint_Manager.h"
#include "game/cars/Car_Manager.h"
#include "game/cars/Car_pathManager.h"
#include "game/consent/ConsentPrompt.h"
#include "game/crowd/Crowd.h"
#include "game/crowd/Crowd_Manager.h"
#include "game/crowd/FigureAnimator.h"
#include "game/crowd/RagdollEnabler.h"
#include "game/daily/DailyButton.h"
#include "game/effects/GIF_Animation.h"
#include "game/effects/ShineingEffect.h"
#include "game/flow/Analytics_Init.h"
#include "game/flow/GameController.h"
#include "game/flow/LivesManager.h"
#include "game/hint/HintButton.h"
#include "game/input/MouseController.h"
#include "game/obstacles/ObstacleController.h"
#include "game/pickups/Coin.h"
#include "game/pickups/CoinContainer.h"
#include "game/pickups/UndoButton.h"
#include "game/sound/Sound_Manager.h"
#include "game/sound/Sound_Music_Vibrate_Manager.h"
#include "game/trail/Trail.h"
#include "game/views/CoinView.h"
#include "game/views/GaugeNeedle.h"
#include "game/views/PopupRefillLives.h"
#include "game/views/SettingButton.h"

namespace trailtown {

using engine::Registry;

// A new component class needs its include and a line here, under the exact string that the scenes
// use. The string does not follow the class: after a rename in C++ it has to stay as the scenes
// spell it.
void RegisterGameTypes() {
    engine::RegisterCoreTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterCameraTypes();
    engine::RegisterGraphicsTypes();
    engine::RegisterTweenTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();

    // The numbers are written out by hand next to the names, so a change to the enumerators of
    // ColorType has to be repeated here. Until then "Orange" goes on meaning 2.
    Registry::RegisterEnum<ColorType>("ColorType",
                                      {{"Blue", 0}, {"Red", 1}, {"Orange", 2}, {"Pink", 3}, {"Green", 4}});
    Registry::RegisterEnum<State>("State", {{"OnStart", 0}, {"Moving", 1}, {"OnEnd", 2}});
    Registry::RegisterEnum<PathType>("PathType", {{"Linear", 0}, {"CatmullRom", 1}, {"CubicBezier", 2}});

    Registry::RegisterComponent<colorPoint_Manager>("colorPoint_Manager");
    Registry::RegisterComponent<TargetPoint>("TargetPoint");
    Registry::RegisterComponent<StartMarker>("StartMarker");
    // Not to be confused with ObstacleController further down: they are two separate components.
    // The same goes for Crowd_Manager and Crowd.
    Registry::RegisterComponent<Obstacle_Manager>("Obstacle_Manager");
    Registry::RegisterComponent<Car_pathManager>("Car_pathManager");
    Registry::RegisterComponent<Car_Manager>("Car_Manager");
    Registry::RegisterComponent<FigureAnimator>("FigureAnimator");
    Registry::RegisterComponent<Crowd_Manager>("Crowd_Manager");
    Registry::RegisterComponent<RagdollEnabler>("RagdollEnabler");
    Registry::RegisterComponent<Trail>("Trail");
    Registry::RegisterComponent<Crowd>("Crowd");
    Registry::RegisterComponent<ObstacleController>("ObstacleController");
    Registry::RegisterComponent<LevelManager>("LevelManager");
    // No included header bears this type's name; its declaration arrives through one of the
    // others.
    Registry::RegisterComponent<LevelLayout>("LevelLayout");
    Registry::RegisterComponent<LevelBoard>("LevelBoard");
    Registry::RegisterComponent<MouseController>("MouseController");
    Registry::RegisterComponent<Sound_Manager>("Sound_Manager");
    Registry::RegisterComponent<LivesManager>("LivesManager");
    // This makes just the type known. The analytics calls behind it are bound by InstallAdsGlue,
    // through Analytics_Init::sdk.
    Registry::RegisterComponent<Analytics_Init>("Analytics_Init");
    Registry::RegisterComponent<GameController>("GameController");
    Registry::RegisterComponent<ConsentPrompt>("ConsentPrompt");
    Registry::RegisterComponent<CoinView>("CoinView");
    Registry::RegisterComponent<GaugeNeedle>("GaugeNeedle");
    Registry::RegisterComponent<PopupRefillLives>("PopupRefillLives");
    Registry::RegisterComponent<Coin>("Coin");
    Registry::RegisterComponent<CoinContainer>("CoinContainer");
    Registry::RegisterComponent<UndoButton>("UndoButton");
    Registry::RegisterComponent<Sound_Music_Vibrate_Manager>("Sound_Music_Vibrate_Manager");
    Registry::RegisterComponent<SettingButton>("SettingButton");
    Registry::RegisterComponent<ShineingEffect>("ShineingEffect");
    Registry::RegisterComponent<GIF_Animation>("GIF_Animation");
    Registry::RegisterComponent<HintButton>("HintButton");
    Registry::RegisterComponent<DailyButton>("DailyButton");
}

}  // namespace trailtown
