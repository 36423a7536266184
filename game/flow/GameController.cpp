/*
 * Restores the stored progress into a freshly loaded scene and moves it on before the scene is
 * loaded again. Start() reads coins, level number and board index, then shows that board; a
 * running daily replaces both level values and bypasses lives and progress. The button handlers
 * change the stored values, clear the daily or leave both alone, and the reload lets the next
 * Start() pick up the result. Until then levelIndexNum stays on the board being played, which the
 * reward code relies on.
 */
#include "game/flow/GameController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/board/LevelManager.h"
#include "game/daily/DailyBoard.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyRun.h"
#include "game/flow/Analytics_Init.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/LevelProgress.h"
#include "game/flow/LivesManager.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

using engine::Log;
using engine::PlayerPrefs;

// Lists the scene wiring and the tunables, not the running state such as CoinCounter, which
// Start() fills. A new wired member has to be added here as well as in the header.
void GameController::Reflect(engine::Reflector<GameController>& r) {
    r.Field("Environment", &GameController::Environment)
        .Field("Road", &GameController::Road)
        .Field("levelManager", &GameController::levelManager)
        .Field("camera", &GameController::camera)
        .Field("WinParticle", &GameController::WinParticle)
        .Field("BlastEffect_Prefeb", &GameController::BlastEffect_Prefeb)
        .Field("Instruction", &GameController::Instruction)
        .Field("GiveOneLife", &GameController::GiveOneLife)
        .Field("coinPrefab", &GameController::coinPrefab)
        .Field("coinParent", &GameController::coinParent)
        .Field("coinStart", &GameController::coinStart)
        .Field("coinEnd", &GameController::coinEnd)
        .Field("moveDuration", &GameController::moveDuration)
        .Field("moveEase", &GameController::moveEase)
        .Field("coinAmount", &GameController::coinAmount)
        .Field("totalDelay", &GameController::totalDelay)
        .Field("levelList", &GameController::levelList)
        .Field("LevelDisplay", &GameController::LevelDisplay)
        .Field("CoinDisplay", &GameController::CoinDisplay)
        .Field("CoinTXT", &GameController::CoinTXT)
        .Field("CoinTXT1", &GameController::CoinTXT1)
        .Field("textTime", &GameController::textTime)
        .Field("RVLifeBtnTxt", &GameController::RVLifeBtnTxt)
        .Field("FailPanel", &GameController::FailPanel)
        .Field("WinPanel", &GameController::WinPanel)
        .Field("SettingPanel", &GameController::SettingPanel)
        .Field("RefillLives", &GameController::RefillLives)
        .Field("collectButton", &GameController::collectButton)
        .Field("NoThnxButton", &GameController::NoThnxButton)
        .Field("RetryButton", &GameController::RetryButton)
        .Field("SkipButton", &GameController::SkipButton)
        .Field("CoinPointer", &GameController::CoinPointer);
}

// Ignores an empty reference, so a scene without some panel or hint skips the step instead of
// crashing. The next two helpers do the same for buttons and labels.
void GameController::Activate(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void GameController::SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void GameController::SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// The panels' buttons are plain scene objects; the handlers they reach live here.
void GameController::WireButtons() {
    if (RetryButton) RetryButton->onClick.Add(this, &GameController::RetryBTN);
    if (SkipButton) SkipButton->onClick.Add(this, &GameController::SkipBTN);
    if (NoThnxButton) NoThnxButton->onClick.Add(this, &GameController::NextBTN);
    if (collectButton) collectButton->onClick.Add(this, &GameController::CollectBTN);
}

void GameController::SaveStore() {
    // Progress must survive the app being killed right after the reload it triggers.
    if (auto result = PlayerPrefs::Save(); !result) Log::Error("Could not save progress: " + result.error);
}

void GameController::Awake() {
    if (!instance) instance = this;
}

void GameController::Start() {
    engine::Application::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(static_cast<int>(engine::SleepTimeout::NeverSleep));
    WireButtons();

    // Hidden whatever state the scene was saved in. This has to come before RefilLive(), which may
    // open RefillLives again.
    Activate(FailPanel, false);
    Activate(WinPanel, false);
    Activate(RefillLives, false);
    if (WinParticle) WinParticle->gameObject->SetActive(false);
    IsGameOver = false;

    // An empty store gives a new player no coins, level 1 and board 0. The level number is what
    // the HUD and analytics use, while the index picks the entry in levelList.
    CoinCounter = PlayerPrefs::GetInt(COINS_KEY, 0);
    currentLevel = PlayerPrefs::GetInt(CURRENT_LEVEL_KEY, 1);
    levelIndexNum = PlayerPrefs::GetInt(LEVEL_INDEX_KEY, 0);
    // The daily is no level: no level number (no first-levels help, no free hint), its own board.
    if (daily::Running()) {
        currentLevel = 0;
        levelIndexNum = daily::DAILY_LEVEL_INDEX;
    }
    UpdateLevelText();

    for (auto& level : levelList)
        Activate(level, false);
    // Checked before levelList is indexed: with 30 boards, 0 to 29 are valid. Outside that, every
    // board stays off and nothing is spawned.
    if (levelIndexNum < 0 || levelIndexNum >= static_cast<int>(levelList.size())) {
        Log::Error("Level index out of range");
    } else {
        ShowEnvironmentAndRoad();
        Activate(levelList[levelIndexNum], true);
        if (levelManager)
            levelManager->SpawnLevel(levelIndexNum);
        else
            Log::Error("GameController has no levelManager; nothing is spawned");
    }

    // Lives and level reports belong to normal levels, so the daily can be played with no life
    // left.
    if (daily::Running()) {
        Log::Info("Daily " + daily::FormatDate(*daily::DailyRun::day));
    } else {
        RefilLive();
        if (Analytics_Init::Instance)
            Analytics_Init::Instance->GA_SentLevelStartData(currentLevel);
        else
            Log::Error("Analytics_Init instance is null");
    }
    InstructionAnimations();
    if (Sound_Manager::instance) Sound_Manager::instance->Sound_Stop();
}

// Asks EnvironmentRoadFor() which entries go on and off for the board index. When it has no choice
// for the index, the scene keeps what it was saved with.
void GameController::ShowEnvironmentAndRoad() {
    auto choice = EnvironmentRoadFor(levelIndexNum);
    if (!choice) return;
    auto set = [](std::vector<engine::Ref<engine::GameObject>>& list, int index, bool active) {
        // Only the upper bound is checked, so the chosen indexes must not be negative.
        if (index < static_cast<int>(list.size()))
            Activate(list[index], active);
        else
            Log::Error(engine::Format("Environment or road entry {0} is missing", index));
    };
    set(Environment, choice->environmentOn, true);
    set(Environment, choice->environmentOff, false);
    set(Road, choice->roadOn, true);
    set(Road, choice->roadOff, false);
}

// Shows the help for levels 1, 3, 12 and 29 from Instruction entries 0 to 3. It needs a life left,
// and the daily's level number 0 matches no case.
void GameController::InstructionAnimations() {
    if (!LivesManager::instance) {
        Log::Error("LivesManager instance is null");
        return;
    }
    if (LivesManager::instance->lives < 1) {
        Log::Info("0 Lives---------------------------------------------");
        return;
    }
    Log::Info(engine::Format("Current level number is ::---------------------------- {0}", currentLevel));
    auto hint = [this](std::size_t i) -> engine::Ref<engine::GameObject> {
        return i < Instruction.size() ? Instruction[i] : engine::Ref<engine::GameObject>();
    };
    switch (currentLevel) {
        case 1: {
            engine::Ref<engine::GameObject> first = hint(0);
            engine::Tweens::DelayedCall(
                1.5f, [first] { Activate(first, true); }, true)
                .SetTarget(gameObject);
            break;
        }
        case 3:
            Activate(hint(1), true);
            break;
        case 12:
            Activate(hint(2), true);
            break;
        case 29:
            Activate(hint(3), true);
            break;
        default:
            break;
    }
}

void GameController::UpdateLevelText() {
    // Drops the first five characters of the formatted date, so FormatDate() must return at least
    // five or substr throws.
    if (daily::Running())
        SetText(LevelDisplay, "Daily " + daily::FormatDate(*daily::DailyRun::day).substr(5));
    else
        SetText(LevelDisplay, engine::Format("Level-{0:D2}", currentLevel));
    SetText(CoinDisplay, engine::Format("{0:D2}", CoinCounter));
}

// The RefillLives object is shown or hidden even when no popup has registered. Without a
// LivesManager it is left as it was.
void GameController::RefilLive() {
    RefillPopup* popup = RefillPopup::current;
    if (!LivesManager::instance) {
        Log::Error("LivesManager instance is null");
    } else if (LivesManager::instance->lives <= 0) {
        Activate(RefillLives, true);
        if (popup) popup->InitView();
    } else {
        Activate(RefillLives, false);
        if (popup) popup->HideView();
    }
    if (popup)
        popup->InitView();
    else
        Log::Info("Instance null from PopupRefillLives");
}

// Reads the index from the store and leaves levelIndexNum alone, so a reward worked out afterwards
// still uses the finished board's tier. It must not run during the daily, where currentLevel is 0
// and the stored level would be overwritten with 1. With `save` false the caller has to save.
void GameController::ApplyLevelProgress(bool save) {
    currentLevel += 1;
    PlayerPrefs::SetInt(CURRENT_LEVEL_KEY, currentLevel);
    int n = PlayerPrefs::GetInt(LEVEL_INDEX_KEY, 0);
    PlayerPrefs::SetInt(LEVEL_INDEX_KEY, NextLevelIndex(n, static_cast<int>(levelList.size())));
    if (save) SaveStore();
}

void GameController::ReloadAfter(float realSeconds) {
    engine::Tweens::DelayedCall(
        realSeconds, [] { engine::SceneManager::LoadScene(SCENE_NAME); }, true);
}

void GameController::NextBTN() {
    engine::Time::SetTimeScale(1);
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (AdGlue::current) {
        Log::Info("Interstitial Ad invoke");
        AdGlue::current->ShowInterstitial();
    }
    // A second press in the 1.5 seconds before the reload would pay and advance again.
    SetInteractable(collectButton, false);
    SetInteractable(NoThnxButton, false);
    if (daily::Running()) {
        // Paid at the win already; back to the level the player was on.
        daily::DailyRun::day.reset();
        SpawnCoins();
        ReloadAfter(1.5f);
        return;
    }
    // The reward's save right after commits the progress too: one wait for the disk, not two.
    ApplyLevelProgress(false);
    CoinManager();
    SpawnCoins();
    ReloadAfter(1.5f);
}

// Touches neither the stored level nor the daily's day, so the reload brings back the same board
// or the same daily.
void GameController::RetryBTN() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (AdGlue::current) {
        Log::Info("Interstitial Ad invoke");
        AdGlue::current->ShowInterstitial();
    }
    SetInteractable(SkipButton, false);
    SetInteractable(RetryButton, false);
    // GameOverPanel() stopped game time, and the reloaded level needs it running.
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(SCENE_NAME);
    Activate(RefillLives, false);
}

void GameController::SkipBTN() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    engine::Time::SetTimeScale(1);
    Log::Info(engine::Format("Skip Leve :: {0}", currentLevel));
    Activate(RefillLives, false);
    if (daily::Running()) {
        // Skipping the daily only leaves it: no video, no progress.
        daily::DailyRun::day.reset();
        SetInteractable(SkipButton, false);
        SetInteractable(RetryButton, false);
        engine::SceneManager::LoadScene(SCENE_NAME);
        return;
    }
    // The handler is stored before the video is requested because the glue pays whichever one is
    // set. Its checked reference makes a reward that arrives after this controller is gone do
    // nothing. The buttons stay enabled until skip() runs, so a player who gets no reward can
    // still retry.
    if (AdGlue::current) {
        engine::Ref<GameController> self = this;
        AdGlue::onVideoSuccessReward = [self] {
            if (self) self->skip();
        };
        AdGlue::current->ShowRewardedVideo();
    }
}

void GameController::skip() {
    engine::Time::SetTimeScale(1);
    ApplyLevelProgress();
    SetInteractable(SkipButton, false);
    SetInteractable(RetryButton, false);
    engine::SceneManager::LoadScene(SCENE_NAME);
}

// Each opening restarts the countdown: opened at second 0 and again at second 3, the panel closes
// at 7, not 4.
void GameController::Setting_ScreenOpen() {
    Activate(SettingPanel, true);
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (autoCloseCoroutine) StopCoroutine(autoCloseCoroutine);
    autoCloseCoroutine = StartCoroutine(AutoCloseSettings());
}

engine::Routine GameController::AutoCloseSettings() {
    co_await engine::WaitForSeconds{4};
    Activate(SettingPanel, false);
    // Cleared so that the next opening does not try to stop a routine that has already ended.
    autoCloseCoroutine = {};
}

}  // namespace trailtown
