// Runs one level of the "GamePlay" scene: restores the saved progress, shows the environment, road
// and board of the current level index, has the spawner fill the board, and moves the saved progress
// on when the player continues, retries or skips (each of which reloads the scene).
#pragma once

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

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
    engine::Ref<engine::ParticleSystem> WinParticle;
    engine::Ref<engine::ParticleSystem> BlastEffect_Prefeb;
    std::vector<engine::Ref<engine::GameObject>> Instruction;
    engine::Ref<engine::ParticleSystem> GiveOneLife;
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
    engine::Ref<engine::ui::Text> LevelDisplay;
    int currentLevel = 1;
    int WinCounter = 0;
    int CoinCounter = 0;
    engine::Ref<engine::ui::Text> CoinDisplay;
    engine::Ref<engine::ui::Text> CoinTXT;
    engine::Ref<engine::ui::Text> CoinTXT1;
    engine::Ref<engine::ui::Text> textTime;
    engine::Ref<engine::ui::Text> RVLifeBtnTxt;
    engine::Ref<engine::GameObject> FailPanel;
    engine::Ref<engine::GameObject> WinPanel;
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::GameObject> RefillLives;
    engine::Ref<engine::ui::Button> collectButton;
    engine::Ref<engine::ui::Button> NoThnxButton;
    engine::Ref<engine::ui::Button> RetryButton;
    engine::Ref<engine::ui::Button> SkipButton;
    engine::Ref<engine::GameObject> CoinPointer;
    bool IsGameOver = false;
    engine::RoutineHandle autoCloseCoroutine;

    void Awake() override;
    void Start() override;
    // Writes the multiplier meter's label from the needle.
    void Update() override;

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
    void CollectBTN();
    void collect();
    void CoinManager();
    void SpawnCoins();
    void ShowCoinAnim(float targetDelay);
    void SubCoin(int coin);
    void LifeBtn();
    void RefillClose();
    void Spawn_Bomb_Blast_Effect(engine::Vector3 POS);

    static void Reflect(engine::Reflector<GameController>& r);

private:
    void ApplyLevelProgress(bool save = true);
    float NeedleAngle() const;
    void ShowEnvironmentAndRoad();
    void InstructionAnimations();
    engine::Routine AutoCloseSettings();
    void ReloadAfter(float realSeconds);
    static void Activate(const engine::Ref<engine::GameObject>& go, bool active);
    static void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable);
    static void SetText(const engine::Ref<engine::ui::Text>& label, std::string text);
    void WireButtons();
    static void SaveStore();
};

}  // namespace trailtown
