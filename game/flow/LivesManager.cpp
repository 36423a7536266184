#include "game/flow/LivesManager.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"

namespace trailtown {

using engine::PlayerPrefs;

namespace {

bool ParseTicks(const std::string& text, long long& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void LivesManager::Awake() {
    if (!instance) instance = this;
    Load();
}

void LivesManager::OnDestroy() {
    Save();
}

void LivesManager::Load() {
    maxLives_ = PlayerPrefs::HasKey(MAX_LIVES_SAVEKEY)
                    ? PlayerPrefs::GetInt(MAX_LIVES_SAVEKEY, DefaultMaxLives)
                    : DefaultMaxLives;
    long long ticks = 0;
    if (PlayerPrefs::HasKey(LIVES_SAVEKEY) && PlayerPrefs::HasKey(RECOVERY_TIME_SAVEKEY) &&
        ParseTicks(PlayerPrefs::GetString(RECOVERY_TIME_SAVEKEY), ticks)) {
        lives = PlayerPrefs::GetInt(LIVES_SAVEKEY, maxLives_);
        recoveryStartTicks_ = ticks;
    } else {
        lives = maxLives_;
        recoveryStartTicks_ = engine::WallClock::Now();
    }
    if (lives > maxLives_) lives = maxLives_;
}

void LivesManager::Save() {
    PlayerPrefs::SetInt(MAX_LIVES_SAVEKEY, maxLives_);
    PlayerPrefs::SetInt(LIVES_SAVEKEY, lives);
    PlayerPrefs::SetString(RECOVERY_TIME_SAVEKEY, std::to_string(recoveryStartTicks_));
    if (auto result = PlayerPrefs::Save(); !result)
        engine::Log::Error("Could not save LivesManager preferences: " + result.error);
}

bool LivesManager::ConsumeLife() {
    if (lives <= 0) return false;
    if (lives >= maxLives_) recoveryStartTicks_ = engine::WallClock::Now();
    lives -= 1;
    OnLivesChanged.Invoke();
    Save();
    engine::Log::Info(engine::Format("Current Lives :: ------ {0}", lives));
    return true;
}

}  // namespace trailtown
