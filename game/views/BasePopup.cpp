#include "game/views/BasePopup.h"

#include "engine/core/GameObject.h"
#include "game/flow/GameController.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

namespace {

void SetPopupActive(bool active) {
    engine::GameObject* root =
        GameController::instance ? GameController::instance->RefillLives.Get() : nullptr;
    // Every level start and every change of the lives "hides" the popup; only a real close clicks.
    bool changes = !root || active || root->ActiveSelf();
    if (changes && Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (root) root->SetActive(active);
}

}  // namespace

void BasePopup::ShowView() {
    SetPopupActive(true);
}

void BasePopup::ShowView(const std::string&) {
    ShowView();
}

void BasePopup::HideView() {
    SetPopupActive(false);
}

}  // namespace trailtown
