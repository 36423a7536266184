// The player's lives, as far as a level needs them: the count restored from the store and the life a
// failed level spends. Recovery over time and the infinite-lives window are not built yet.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace trailtown {

class LivesManager : public engine::Component {
public:
    static inline engine::Ref<LivesManager> instance;
    static inline engine::Event<> OnLivesChanged;
    static constexpr const char* LIVES_SAVEKEY = "Lives";
    static constexpr const char* MAX_LIVES_SAVEKEY = "MaxLives";
    static constexpr const char* RECOVERY_TIME_SAVEKEY = "LivesRecoveryTime";

    int DefaultMaxLives = 5;
    int lives = 0;

    int MaxLives() const { return maxLives_; }
    int GetCurrentLive() const { return lives; }

    void Awake() override;
    void OnDestroy() override;

    // True when the player may play (a life was spent).
    bool ConsumeLife();
    void Load();
    void Save();

    static void Reflect(engine::Reflector<LivesManager>& r) {
        r.Field("DefaultMaxLives", &LivesManager::DefaultMaxLives);
    }

private:
    int maxLives_ = 5;
    long long recoveryStartTicks_ = 0;
};

}  // namespace trailtown
