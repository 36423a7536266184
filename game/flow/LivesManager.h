// The player's lives: a failed level spends one, lives come back one at a time against the wall clock
// (also while the game is closed), and an infinite-lives window can suspend spending. The whole state
// lives in the store and is recomputed from the clock on scene start and on resume.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"

namespace trailtown {

class LivesManager : public engine::Component {
public:
    static inline engine::Ref<LivesManager> instance;
    static inline engine::Event<> OnRecoveryTimeChanged;
    static inline engine::Event<> OnLivesChanged;
    static constexpr const char* LIVES_SAVEKEY = "Lives";
    static constexpr const char* MAX_LIVES_SAVEKEY = "MaxLives";
    static constexpr const char* RECOVERY_TIME_SAVEKEY = "LivesRecoveryTime";
    static constexpr const char* INFINITE_LIVES_TIME_SAVEKEY = "InfiniteLivesStartTime";
    static constexpr const char* INFINITE_LIVES_MINUTES_SAVEKEY = "InfiniteLivesMinutes";
    // A stored recovery start further ahead of the clock than this is garbage, not a changed clock.
    static constexpr double MAX_FUTURE_RECOVERY_MINUTES = 24 * 60;

    double remainingSecondsWithInfiniteLives = 0;
    engine::Ref<engine::ui::CanvasGroup> maxLifeGroup;
    int DefaultMaxLives = 5;
    std::int64_t infiniteLivesStartTime = 0;
    int infiniteLivesMinutes = 0;
    int lives = 0;
    std::int64_t recoveryStartTime = 0;
    double secondsToNextLife = 0;
    bool calculateSteps = false;
    double MinutesToRecover = 10;
    std::string CustomFullLivesText = "Full";
    bool SimpleHourFormat = false;
    bool applicationWasPaused = false;

    int MaxLives() const { return maxLives_; }
    bool HasInfiniteLives() const { return remainingSecondsWithInfiniteLives > 0; }
    bool HasMaxLives() const { return lives >= maxLives_; }
    std::string LivesText() const;
    std::string RemainingTimeString() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // True when the player may play.
    bool ConsumeLife();
    void GiveOneLife();
    void GiveMaxLife();
    void FillLives();
    void AddLifeSlots(int quantity, bool fillLives);
    void GiveInifinite(int minutes);
    void ResetPlayerPrefs();
    // The stored "Lives" (0 when absent), not the count in memory.
    int GetCurrentLive() const;
    void NotifyAll();
    void ShowMaxLifePanel();
    void HideMaxLifePanel() {}

    void Load();
    void Save();
    void InitTimer();
    void StepRecoveryTime(double deltaSeconds);

    static void Reflect(engine::Reflector<LivesManager>& r) {
        r.Field("maxLifeGroup", &LivesManager::maxLifeGroup)
            .Field("DefaultMaxLives", &LivesManager::DefaultMaxLives)
            .Field("MinutesToRecover", &LivesManager::MinutesToRecover)
            .Field("CustomFullLivesText", &LivesManager::CustomFullLivesText)
            .Field("SimpleHourFormat", &LivesManager::SimpleHourFormat);
    }

private:
    void ResetSecondsToNextLife();
    void SetSecondsToNextLifeToZero();
    double CalculateRemainingInfiniteLivesTime() const;
    double CalculateLifeRecovery();
    void LoadInfiniteWindow();
    void LoadLives();
    int SafeDefaultMaxLives() const { return DefaultMaxLives > 0 ? DefaultMaxLives : 5; }

    int maxLives_ = 5;
};

}  // namespace trailtown
