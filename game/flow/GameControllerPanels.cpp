// The end of a level: fail and win panels, the base coin reward and its flying coins.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/board/LevelManager.h"
#include "game/daily/DailyRun.h"
#include "game/flow/Analytics_Init.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameController.h"
#include "game/flow/LivesManager.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

using engine::Log;
using engine::PlayerPrefs;
using engine::Vector3;

// Spends the life at once but opens a panel only two real seconds later, when the life count
// decides which: with a life left the fail panel, at zero or without a LivesManager the refill
// popup. The daily spends no life and gets the fail panel whatever the count.
void GameController::GameOverPanel() {
    // Two cars crashing into each other both report it: one failed level spends one life, plays one
    // jingle and opens (and reports) one panel.
    if (IsGameOver) return;
    if (daily::Running()) {
        Log::Info("Daily failed; no life spent");
    } else if (LivesManager::instance) {
        LivesManager::instance->ConsumeLife();
        Activate(RefillLives, false);
        Log::Info(engine::Format("Game Is over--------------------{0}", LivesManager::instance->lives));
    } else {
        Log::Error("LivesManager instance is null");
    }
    IsGameOver = true;
    if (Sound_Manager::instance) {
        Sound_Manager::instance->Walking_Sound_Stop();
        Sound_Manager::instance->Fail_Dialog_Sound();
    }
    // The checked reference covers a controller that goes away during the wait: the callback then
    // does nothing.
    engine::Ref<GameController> self = this;
    engine::Tweens::DelayedCall(
        2,
        [self] {
            if (!self) return;
            GameController& g = *self;
            const bool inDaily = daily::Running();
            if (!inDaily && (!LivesManager::instance || LivesManager::instance->lives <= 0)) {
                Activate(g.RefillLives, true);
                if (RefillPopup::current) RefillPopup::current->InitView();
                Activate(g.FailPanel, false);
                return;
            }
            Activate(g.FailPanel, true);
            SetInteractable(g.SkipButton, true);
            SetInteractable(g.RetryButton, true);
            Log::Info("Game over popup");
            if (Analytics_Init::Instance && !inDaily)
                Analytics_Init::Instance->GA_SentLevelFailData(g.currentLevel);
            // The fail panel's own buttons, retry and skip, set the scale back to 1.
            engine::Time::SetTimeScale(0);
        },
        true);
}

// Goes on only when WinCounter equals the number of spawned cars: with 3 cars and 2 arrived it
// logs and returns. A board without cars, or a missing levelManager, counts as 0, which matches
// the WinCounter a level begins with.
void GameController::GameWinPanel() {
    int cars = levelManager ? static_cast<int>(levelManager->spawnCar.size()) : 0;
    if (cars != WinCounter) {
        Log::Info(engine::Format("Conter is  :: {0} :: {1} -- Other car is moving", cars, WinCounter));
        return;
    }
    if (WinParticle) WinParticle->gameObject->SetActive(true);
    if (daily::Running()) {
        // Won is won: the streak and the coins are stored before any button, once a day.
        if (!WinPanel || !WinPanel->ActiveSelf()) {
            // An open win panel marks the daily as already paid, so this test has to run before
            // WinPanel is switched on below.
            const int reward = daily::RecordSolve();
            CoinCounter += reward;
            PlayerPrefs::SetInt(COINS_KEY, CoinCounter);
            SaveStore();
            UpdateLevelText();
            SetText(CoinTXT1, std::to_string(reward));
        }
        // No video multiplier on the daily.
        SetInteractable(collectButton, false);
    } else {
        // Only the label is set here; NextBTN() or collect() pays. The split must match
        // CoinManager(): index 19 shows and pays 50, index 20 shows and pays 100.
        SetText(CoinTXT1, levelIndexNum >= 20 ? "100" : "50");
        SetInteractable(collectButton, true);
    }
    SetInteractable(NoThnxButton, true);
    Activate(WinPanel, true);
    if (Analytics_Init::Instance && !daily::Running())
        Analytics_Init::Instance->GA_SentLevelCompleteData(currentLevel);
    if (Sound_Manager::instance) Sound_Manager::instance->Win_Dialog_Sound();
}

// The save here also commits the level progress that NextBTN() has set but not yet saved, so it
// must stay.
void GameController::CoinManager() {
    CoinCounter += levelIndexNum < 20 ? 50 : 100;
    PlayerPrefs::SetInt(COINS_KEY, CoinCounter);
    SaveStore();
    Log::Info(engine::Format("Current coin :: {0}", CoinCounter));
}

void GameController::SpawnCoins() {
    // A scene with no coins set up gets no flight rather than a division by zero.
    coinPerDelay = coinAmount > 0 ? totalDelay / static_cast<float>(coinAmount) : 0;
    if (coinAmount <= 0) return;
    // Departures are evenly spaced: the default 10 coins over 1 second give steps of 0.1, so they
    // set off at 0, 0.1 and so on up to 0.9.
    for (int i = 0; i < coinAmount; ++i)
        ShowCoinAnim(coinPerDelay * static_cast<float>(i));
}

void GameController::ShowCoinAnim(float targetDelay) {
    if (!coinPrefab || !coinStart || !coinEnd) return;
    engine::GameObject* coin = engine::Instantiate(*coinPrefab, coinParent ? coinParent.Get() : nullptr);
    Vector3 start = coinStart->GetPosition();
    float dx = engine::Random::Range(-2.0f, 1.0f);
    float dy = engine::Random::Range(-1.0f, 1.0f);
    coin->transform->SetPosition({start.x + dx, start.y + dy, start.z});
    coin->transform->SetLocalScale(Vector3::One() * 0.7f);
    // Growing fills the wait: the coin swells from 0.7 to full size during targetDelay, then flies
    // for moveDuration. With the defaults the sixth coin waits 0.5 seconds and lands at 1.5.
    engine::Tweens::Scale(coin->transform, 1.0f, targetDelay);
    engine::Ref<engine::GameObject> flying = coin;
    engine::Tweens::Move(coin->transform, coinEnd->GetPosition(), moveDuration)
        .SetEase(moveEase)
        .SetDelay(targetDelay)
        .OnComplete([flying] {
            if (flying) engine::Destroy(flying.Get(), 0.01f);
        });
}

// Gives the caller no sign of a refusal, so a purchase has to compare CoinCounter with the price
// itself. The exact amount is enough: 50 coins cover a price of 50 and leave 0.
void GameController::SubCoin(int coin) {
    if (CoinCounter < coin) return;
    Log::Info(engine::Format("Current coin :: ------{0}", CoinCounter));
    CoinCounter -= coin;
    PlayerPrefs::SetInt(COINS_KEY, CoinCounter);
    SaveStore();
    UpdateLevelText();
    Log::Info(engine::Format("Current coin :: ------{0}", CoinCounter));
}

void GameController::RefillClose() {
    Activate(RefillLives, false);
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (RefillPopup::current) RefillPopup::current->HideView();
    Log::Info("Close Btn Press");
}

void GameController::Spawn_Bomb_Blast_Effect(Vector3 POS) {
    if (!BlastEffect_Prefeb) return;
    engine::GameObject* blast =
        engine::Instantiate(*BlastEffect_Prefeb->gameObject, POS, engine::Quaternion{});
    // Looks the effect up on the copy, so the template itself is not started.
    if (auto* effect = blast->GetComponent<engine::ParticleSystem>()) effect->Play();
}

}  // namespace trailtown
