/*
 * Offers more lives for coins or for a rewarded video and draws the lives as hearts. InitView()
 * reads the stored count into totalLives, which FillHearts() then draws, so it has to run before
 * the hearts mean anything. The coin and video paths both go through the lives manager, reload the
 * level and hide the popup.
 */
#include "game/views/PopupRefillLives.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "game/flow/GameController.h"
#include "game/flow/LivesManager.h"
#include "game/flow/StoredInt.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

using engine::Log;

void PopupRefillLives::Reflect(engine::Reflector<PopupRefillLives>& r) {
    r.Field("coinBtn", &PopupRefillLives::coinBtn)
        .Field("closeBtn", &PopupRefillLives::closeBtn)
        .Field("adBtn", &PopupRefillLives::adBtn)
        .Field("hearts", &PopupRefillLives::hearts);
}

void PopupRefillLives::Awake() {
    // While an earlier popup holds the links, a later one leaves them alone but still wires its
    // own buttons.
    if (!instance) {
        instance = this;
        RefillPopup::current = this;
    }
    if (coinBtn) coinBtn->onClick.Add(this, &PopupRefillLives::MoreLivesByCoin);
    if (adBtn) adBtn->onClick.Add(this, &PopupRefillLives::MoreLivesByAds);
    if (closeBtn)
        closeBtn->onClick.Add([] {
            if (GameController::instance) GameController::instance->RefillClose();
        });
}

void PopupRefillLives::OnDestroy() {
    // The link is a plain pointer; it must not outlive the popup.
    if (RefillPopup::current == this) RefillPopup::current = nullptr;
}

void PopupRefillLives::InitView() {
    // An absent value counts as 0 and a negative one is raised to 0, so the heart count cannot
    // drop below zero.
    totalLives = std::max(ReadStoredInt(LivesManager::LIVES_SAVEKEY).value_or(0), 0);
    FillHearts();
    int coins = GameController::instance ? GameController::instance->CoinCounter : 0;
    if (coinBtn) coinBtn->interactable = coins >= LIFE_PRICE && totalLives < FULL_LIVES;
    if (closeBtn) closeBtn->gameObject->SetActive(totalLives > 0);
}

void PopupRefillLives::FillHearts() {
    for (auto& heart : hearts)
        if (heart) heart->SetActive(false);
    // With 7 stored lives and 5 hearts wired, 5 light up; the cap keeps the index inside the
    // vector.
    int shown = std::min(totalLives, static_cast<int>(hearts.size()));
    for (int i = 0; i < shown; ++i) {
        if (hearts[i]) hearts[i]->SetActive(true);
        Log::Info(engine::Format("Available life :: {0}", i));
    }
}

void PopupRefillLives::MoreLivesByCoin() {
    // Stops at 5 lives, before the coins are looked at, so no coins go on a full set.
    if (!LivesManager::instance || LivesManager::instance->GetCurrentLive() > 4) return;
    GameController* game = GameController::instance.Get();
    if (game && game->CoinCounter >= LIFE_PRICE) {
        engine::Time::SetTimeScale(1);
        engine::SceneManager::LoadScene(GameController::SCENE_NAME);
        game->SubCoin(LIFE_PRICE);
        LivesManager::instance->GiveOneLife();
        FillHearts();
        HideView();
    } else {
        Log::Info("Not Enough Couns for New Lives");
    }
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
}

void PopupRefillLives::MoreLivesByAds() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (!LivesManager::instance || LivesManager::instance->GetCurrentLive() > 4 || !AdGlue::current) return;
    // The reward may come after the popup is gone, so the callback holds a Ref and tests it when
    // called.
    engine::Ref<PopupRefillLives> self = this;
    AdGlue::onVideoSuccessReward = [self] {
        if (self) self->MoreliveAD();
    };
    // The callback is in place before the video is asked for, so a reward finds it.
    AdGlue::current->ShowRewardedVideo();
}

void PopupRefillLives::MoreliveAD() {
    if (LivesManager::instance) LivesManager::instance->GiveMaxLife();
    FillHearts();
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(GameController::SCENE_NAME);
    HideView();
    if (GameController::instance) GameController::instance->UpdateLevelText();
}

void PopupRefillLives::EarnReward() {
    if (LivesManager::instance) LivesManager::instance->GiveOneLife();
    FillHearts();
    HideView();
}

void PopupRefillLives::HideView() {
    BasePopup::HideView();
}

}  // namespace trailtown
