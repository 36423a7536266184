/*
 * Connects two buttons to the settings panel: opening is handed to the game controller, while
 * closing plays the click sound and hides the panel directly.
 */
#include "game/views/SettingButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/GameController.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

void SettingButton::Reflect(engine::Reflector<SettingButton>& r) {
    r.Field("openButton", &SettingButton::openButton).Field("closeButton", &SettingButton::closeButton);
}

void SettingButton::Start() {
    if (openButton) openButton->onClick.Add(this, &SettingButton::Open);
    if (closeButton) closeButton->onClick.Add(this, &SettingButton::Close);
}

void SettingButton::Open() {
    if (GameController* game = GameController::instance.Get())
        game->Setting_ScreenOpen();
    else
        engine::Log::Info("GameController instance is null");
}

void SettingButton::Close() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    GameController* game = GameController::instance.Get();
    // The controller or its panel may be absent; then the click sound is all that a press does.
    if (game && game->SettingPanel) game->SettingPanel->SetActive(false);
}

}  // namespace trailtown
