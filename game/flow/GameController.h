// Runs one level of the "GamePlay" scene: restores the saved progress, shows the environment, road
// and board of the current level index, has the spawner fill the board, and moves the saved progress
// on when the player continues, retries or skips (each of which reloads the scene).
#pragma once

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "game/fx/ParticleEffect.h"
#include "game/ui/UiBinding.h"

namespace trailtown {

class LevelManager;

class GameController : public engine::Component {
public:
    static inline engine::Ref<GameController> instance;
    static constexpr const char* SCENE_NAME = "GamePlay";
    static constexpr const char* COINS_KEY = "Coins";
    static constexpr const char* CURRENT_LEVEL_KEY = "CurrentLevel";
    static constexpr const char* LEVEL_INDEX_KEY = "LevelIndex";

    std::vector<engine::Ref<engine::GameObject>> Environment;
    std::vector<engine::Ref<engine::GameObject>> Road;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<engine::Camera> camera;
    engine::Ref<ParticleEffect> WinParticle;
    engine::Ref<ParticleEffect> BlastEffect_Prefeb;
    std::vector<engine::Ref<engine::GameObject>> Instruction;
    engine::Ref<ParticleEffect> GiveOneLife;
    engine::Ref<engine::GameObject> coinPrefab;
    engine::Ref<engine::Transform> coinParent;
    engine::Ref<engine::Transform> coinStart;
    engine::Ref<engine::Transform> coinEnd;
    float moveDuration = 1;
    engine::Ease moveEase = engine::Ease::OutQuad;
    int coinAmount = 10;
    float coinPerDelay = 0;
    float totalDelay = 1;
    std::vector<engine::Ref<engine::GameObject>> levelList;
    int levelIndexNum = 0;
    engine::Ref<UiBinding> LevelDisplay;
    int currentLevel = 1;
    int WinCounter = 0;
    int CoinCounter = 0;
    engine::Ref<UiBinding> CoinDisplay;
    engine::Ref<UiBinding> CoinTXT;
    engine::Ref<UiBinding> CoinTXT1;
    engine::Ref<UiBinding> textTime;
    engine::Ref<UiBinding> RVLifeBtnTxt;
    engine::Ref<engine::GameObject> FailPanel;
    engine::Ref<engine::GameObject> WinPanel;
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::GameObject> RefillLives;
    engine::Ref<UiBinding> collectButton;
    engine::Ref<UiBinding> NoThnxButton;
    engine::Ref<UiBinding> RetryButton;
    engine::Ref<UiBinding> SkipButton;
    engine::Ref<engine::GameObject> CoinPointer;
    bool IsGameOver = false;
    engine::RoutineHandle autoCloseCoroutine;

    void Awake() override;
    void Start() override;

    void UpdateLevelText();
    void RefilLive();
    void NextBTN();
    void RetryBTN();
    void SkipBTN();
    void skip();
    void Setting_ScreenOpen();

    // The end of a level.
    void GameOverPanel();
    void GameWinPanel();
    void CoinManager();
    void SpawnCoins();
    void ShowCoinAnim(float targetDelay);
    void SubCoin(int coin);
    void RefillClose();
    void Spawn_Bomb_Blast_Effect(engine::Vector3 POS);

    static void Reflect(engine::Reflector<GameController>& r);

private:
    void ApplyLevelProgress();
    void ShowEnvironmentAndRoad();
    void InstructionAnimations();
    engine::Routine AutoCloseSettings();
    void ReloadAfter(float realSeconds);
    static void Activate(const engine::Ref<engine::GameObject>& go, bool active);
    static void SetInteractable(const engine::Ref<UiBinding>& widget, bool interactable);
    static void SaveStore();
};

}  // namespace trailtown
