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

    // Wiring: scene objects set in scene data.
    std::vector<engine::Ref<engine::GameObject>> Environment;
    std::vector<engine::Ref<engine::GameObject>> Road;
    std::vector<engine::Ref<engine::GameObject>> levelList;
    std::vector<engine::Ref<engine::GameObject>> Instruction;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::ParticleSystem> WinParticle;
    engine::Ref<engine::ParticleSystem> BlastEffect_Prefeb;
    engine::Ref<engine::ParticleSystem> GiveOneLife;
    engine::Ref<engine::GameObject> coinPrefab;
    engine::Ref<engine::Transform> coinParent;
    engine::Ref<engine::Transform> coinStart;
    engine::Ref<engine::Transform> coinEnd;
    engine::Ref<engine::ui::Text> LevelDisplay;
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

    // Tunables: the flight of the won coins to the counter.
    float moveDuration = 1;
    engine::Ease moveEase = engine::Ease::OutQuad;
    int coinAmount = 10;
    float totalDelay = 1;

    // State: restored from the saved progress at Start, or the level's own.
    int levelIndexNum = 0;
    int currentLevel = 1;
    int WinCounter = 0;
    int CoinCounter = 0;
    float coinPerDelay = 0;
    bool IsGameOver = false;
    engine::RoutineHandle autoCloseCoroutine;

    // Takes the instance slot if it is free.
    void Awake() override;
    // Restores coins and level from the saved values, shows that level's environment, road and board,
    // has the spawner fill it, opens the refill popup when no life is left and reports the level start.
    void Start() override;
    // Writes the multiplier meter's label from the needle.
    void Update() override;

    // Writes the level number and coin count into the HUD; after every change of either.
    void UpdateLevelText();
    // Opens the refill popup when no life is left, else closes it; at Start and from the HUD counter.
    void RefilLive();
    // The win panel's "no thanks": an interstitial, the saved level moved on, the fixed coins paid and
    // flown, then the scene reloaded.
    void NextBTN();
    // The fail panel's retry: an interstitial, then the same level reloaded (no progress).
    void RetryBTN();
    // The fail panel's skip: asks for a rewarded video whose reward calls skip().
    void SkipBTN();
    // The skip's reward: the saved level moved on and the scene reloaded.
    void skip();
    // The settings cog: opens the settings panel and closes it again after 4 seconds.
    void Setting_ScreenOpen();

    // The end of a level.
    // A crowd run over or a car crashed: spends one life once per level, then after 2 real seconds shows the
    // fail panel (or the refill popup with no life left) and stops game time.
    void GameOverPanel();
    // A car at its finish (or the last crowd home on a board without cars): once every spawned car has
    // arrived, shows the win panel with its reward.
    void GameWinPanel();
    // The win panel's collect: pauses the needle and asks for a rewarded video whose reward calls collect().
    void CollectBTN();
    // The collect's reward: pays the needle's band, moves the saved level on and reloads the scene.
    void collect();
    // Pays and saves the fixed win reward (50 coins, 100 from the 21st board on).
    void CoinManager();
    // Flies coinAmount coins to the counter, spread over totalDelay.
    void SpawnCoins();
    // Flies one coin from near coinStart to coinEnd after targetDelay seconds.
    void ShowCoinAnim(float targetDelay);
    // Spends and saves coins when there are enough, else does nothing; the refill popup's purchase.
    void SubCoin(int coin);
    // The HUD lives counter: opens the refill popup with the count of lives it would give.
    void LifeBtn();
    // The refill popup's close button.
    void RefillClose();
    // Plays a copy of the blast effect at POS; a car hitting a bomb.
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
