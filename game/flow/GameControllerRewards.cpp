// The win panel's multiplier needle, the collect-by-ad reward and the lives button.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/daily/DailyRun.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameController.h"
#include "game/flow/LivesManager.h"
#include "game/flow/NeedleBands.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

using engine::Log;

// Without a needle the angle is 0, which collect() then looks up like any other.
float GameController::NeedleAngle() const {
    return CoinPointer ? CoinPointer->transform->GetEulerAngles().z : 0.0f;
}

void GameController::Update() {
    if (!CoinPointer) return;
    // The meter always shows the lower tier; collecting on later levels pays double these.
    if (auto band = BandAt(NeedleAngle())) SetText(CoinTXT, std::to_string(BandReward(*band, 0)));
}

void GameController::CollectBTN() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    // Pausing before the video keeps the needle where the player stopped it, since collect() reads
    // the angle only when the reward arrives.
    if (CoinPointer) engine::Tweens::Pause(CoinPointer.Get());
    if (AdGlue::current) {
        // Held as a checked reference, so a reward that comes after this controller is gone is
        // dropped.
        engine::Ref<GameController> self = this;
        AdGlue::onVideoSuccessReward = [self] {
            if (self) self->collect();
        };
        AdGlue::current->ShowRewardedVideo();
    }
    Log::Info("Collect multiple Coin -------");
}

void GameController::collect() {
    // The daily has no multiplier and moves no level on.
    if (daily::Running()) {
        NextBTN();
        return;
    }
    float angle = NeedleAngle();
    Log::Info(engine::Format("Pivot rotation is :: {0}", angle));
    // An angle outside the bands pays nothing, yet the level still moves on. Inside one, the tier
    // follows levelIndexNum, the board just won, so the payment can be double what the needle's
    // label showed.
    if (auto band = BandAt(angle)) {
        Log::Info(BandLogLine(*band));
        int reward = BandReward(*band, levelIndexNum);
        CoinCounter += reward;
        SetText(CoinTXT1, std::to_string(reward));
        engine::PlayerPrefs::SetInt(COINS_KEY, CoinCounter);
        SaveStore();
    }
    UpdateLevelText();
    // Both go off so that NextBTN() cannot pay the fixed reward as well before the reload.
    SetInteractable(collectButton, false);
    SetInteractable(NoThnxButton, false);
    engine::Time::SetTimeScale(1);
    ApplyLevelProgress();
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    SpawnCoins();
    ReloadAfter(1.5f);
}

void GameController::LifeBtn() {
    Activate(RefillLives, true);
    // These values hold when there is no LivesManager and give "5 MORE". With 3 lives out of 5 the
    // label reads "2 MORE".
    int max = 5, lives = 0;
    if (LivesManager::instance) {
        max = LivesManager::instance->DefaultMaxLives;
        lives = LivesManager::instance->lives;
    }
    SetText(RVLifeBtnTxt, std::to_string(max - lives) + " MORE");
    Log::Info(engine::Format("Life Counter is : {0} - {1} = {2}", max, lives, max - lives));
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (RefillPopup::current) RefillPopup::current->InitView();
    Log::Info("Life Btn Press");
}

}  // namespace trailtown
