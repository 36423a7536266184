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

    // Wiring.
    engine::Ref<engine::ui::CanvasGroup> maxLifeGroup;

    // Tunables, from scene data.
    int DefaultMaxLives = 5;
    double MinutesToRecover = 10;
    std::string CustomFullLivesText = "Full";
    bool SimpleHourFormat = false;

    // State: loaded from the store at Awake and recomputed from the clock.
    int lives = 0;
    std::int64_t recoveryStartTime = 0;
    double secondsToNextLife = 0;
    std::int64_t infiniteLivesStartTime = 0;
    int infiniteLivesMinutes = 0;
    double remainingSecondsWithInfiniteLives = 0;
    bool calculateSteps = false;
    bool applicationWasPaused = false;

    // The maximum in use (the stored one, else DefaultMaxLives), and the two states the views show.
    int MaxLives() const { return maxLives_; }
    bool HasInfiniteLives() const { return remainingSecondsWithInfiniteLives > 0; }
    bool HasMaxLives() const { return lives >= maxLives_; }
    // The HUD's count: the number of lives, or "∞" in an infinite-lives window.
    std::string LivesText() const;
    // The HUD's timer: the time to the next life or to the window's end, or CustomFullLivesText when full.
    std::string RemainingTimeString() const;

    // Takes the instance slot if it is free and loads the stored state.
    void Awake() override;
    // Counts the lives regained while the game was closed and starts the countdown.
    void Start() override;
    // Counts the countdown down by the frame's time and hands out a life when it runs out.
    void Update() override;
    // Stops the countdown on pause; on resume recounts from the clock as at Start.
    void OnApplicationPause(bool paused) override;
    // Saves the state when the scene ends.
    void OnDestroy() override;

    // Spends one life for a failed level (none in an infinite-lives window); true when the player may play.
    bool ConsumeLife();
    // One more life, up to the maximum: the countdown's end, a bought life or a rewarded video.
    void GiveOneLife();
    // Lives back to 5; the refill popup's "more lives" video.
    void GiveMaxLife();
    // Lives up to the maximum at once, outside an infinite-lives window.
    void FillLives();
    // Raises (or, negative, lowers to no less than one) the maximum, optionally filling the lives.
    void AddLifeSlots(int quantity, bool fillLives);
    // Opens or lengthens an infinite-lives window by the given minutes, filling the lives first.
    void GiveInifinite(int minutes);
    // Deletes every stored lives value and loads the defaults.
    void ResetPlayerPrefs();
    // The stored "Lives" (0 when absent), not the count in memory.
    int GetCurrentLive() const;
    // Raises both events, so every view redraws.
    void NotifyAll();
    // Shows the max-lives panel's group.
    void ShowMaxLifePanel();
    void HideMaxLifePanel() {}

    // Reads the maximum, lives, recovery start and infinite window from the store, each checked.
    void Load();
    // Writes the values that differ from the store, then commits it.
    void Save();
    // Recomputes the infinite window and the lives regained from the clock, then starts the countdown.
    void InitTimer();
    // Advances the countdowns by deltaSeconds and raises the matching events.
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
