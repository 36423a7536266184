/*
 * Keeps the lives count and two countdowns, both derived from absolute clock stamps so that time
 * away counts as well. Awake loads the store, Start turns the stamps into seconds left through
 * InitTimer, and Update then only subtracts frame time until a life is due or the window ends.
 * Load must come before InitTimer, which compares the loaded lives with the loaded maximum. The
 * window's remaining seconds act as the gate: while they are above zero, no life is spent or
 * recovered. A pause stops the steps, and the resume recomputes from the stamps instead of
 * trusting the old seconds.
 */
#include "game/flow/LivesManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/TimeSpan.h"
#include "game/flow/GameController.h"
#include "game/flow/LivesTimeText.h"
#include "game/flow/StoredInt.h"
#include "game/flow/TimeStamp.h"

namespace trailtown {

using engine::Log;
using engine::PlayerPrefs;
using engine::TimeSpan;
using engine::WallClock;

namespace {

// Negative when start lies ahead of the clock. LoadLives uses the sign to measure how far ahead it
// is, and the window calculation caps the result at what was granted.
double MinutesSince(std::int64_t start) {
    return TimeSpan::FromTicks(WallClock::Now() - start).TotalMinutes();
}

// Durations built from minutes are held to the millisecond, like the clock's own spans.
double MillisecondSeconds(double minutes) {
    return TimeSpan::FromMinutes(minutes).TotalSeconds();
}

int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

void LivesManager::Awake() {
    if (!instance) instance = this;
    Load();
}

void LivesManager::Start() {
    InitTimer();
}

void LivesManager::Update() {
    if (calculateSteps) StepRecoveryTime(engine::Time::DeltaTime());
}

void LivesManager::OnApplicationPause(bool paused) {
    if (paused) {
        applicationWasPaused = true;
        calculateSteps = false;
    } else if (applicationWasPaused) {
        applicationWasPaused = false;
        InitTimer();
    }
}

void LivesManager::OnDestroy() {
    Save();
}

std::string LivesManager::LivesText() const {
    return HasInfiniteLives() ? "∞" : std::to_string(lives);
}

std::string LivesManager::RemainingTimeString() const {
    // The window is tested first because GiveInifinite fills the lives: without that test a
    // running window would read as full instead of showing its time.
    if (!HasInfiniteLives() && lives >= maxLives_ && !CustomFullLivesText.empty()) return CustomFullLivesText;
    return RemainingTimeText(HasInfiniteLives() ? remainingSecondsWithInfiniteLives : secondsToNextLife,
                             SimpleHourFormat);
}

// The maximum has to be settled before LoadLives, which falls back on it. Zeroing the remaining
// seconds first lets FillLives act even when a window is stored, since it returns early while one
// counts as running.
void LivesManager::Load() {
    remainingSecondsWithInfiniteLives = 0;
    auto storedMax = ReadStoredInt(MAX_LIVES_SAVEKEY);
    if (storedMax && *storedMax <= 0)
        Log::Error(engine::Format("Stored MaxLives {0} is not usable; {1} is used", *storedMax,
                                  SafeDefaultMaxLives()));
    maxLives_ = storedMax && *storedMax > 0 ? *storedMax : SafeDefaultMaxLives();
    LoadInfiniteWindow();
    LoadLives();
    if (lives > maxLives_) FillLives();
}

void LivesManager::LoadInfiniteWindow() {
    infiniteLivesStartTime = 0;
    infiniteLivesMinutes = 0;
    if (!PlayerPrefs::HasKey(INFINITE_LIVES_TIME_SAVEKEY) ||
        !PlayerPrefs::HasKey(INFINITE_LIVES_MINUTES_SAVEKEY))
        return;
    auto start = ReadStoredTimeStamp(INFINITE_LIVES_TIME_SAVEKEY);
    auto minutes = ReadStoredInt(INFINITE_LIVES_MINUTES_SAVEKEY);
    // A window that cannot be read is dropped whole: half a window could grant time never bought.
    if (!start || !minutes || *minutes < 0) {
        Log::Error("Stored infinite-lives window is not readable; no window is restored");
        return;
    }
    infiniteLivesStartTime = *start;
    infiniteLivesMinutes = *minutes;
}

// Count and stamp are used as a pair: if either key is absent, the lives start full with recovery
// from now. With both present, each one is checked and replaced by itself.
void LivesManager::LoadLives() {
    if (!PlayerPrefs::HasKey(LIVES_SAVEKEY) || !PlayerPrefs::HasKey(RECOVERY_TIME_SAVEKEY)) {
        lives = maxLives_;
        recoveryStartTime = WallClock::Now();
        return;
    }
    auto storedLives = ReadStoredInt(LIVES_SAVEKEY);
    if (!storedLives) {
        Log::Error("Stored Lives is not a number; lives are filled");
        lives = maxLives_;
    } else if (*storedLives < 0) {
        Log::Error(engine::Format("Stored Lives {0} is negative; 0 is used", *storedLives));
        lives = 0;
    } else {
        lives = *storedLives;
    }
    auto start = ReadStoredTimeStamp(RECOVERY_TIME_SAVEKEY);
    std::int64_t now = WallClock::Now();
    if (!start) {
        Log::Error("Stored LivesRecoveryTime is not a time stamp; the recovery starts now");
        recoveryStartTime = now;
    } else if (-MinutesSince(*start) > MAX_FUTURE_RECOVERY_MINUTES) {
        Log::Error("Stored LivesRecoveryTime lies more than a day ahead; the recovery starts now");
        recoveryStartTime = now;
    } else {
        recoveryStartTime = *start;
    }
}

// Only values that differ from the store are set: a save with nothing new writes nothing, where an
// unchanged one would still commit and wait for the disk (twice in every level change: this scene's
// end and the next one's start).
void LivesManager::Save() {
    // The type is compared as well, so a number stored as text is rewritten as an int even when
    // the digits agree.
    auto setInt = [](const char* key, int value) {
        if (PlayerPrefs::GetType(key) != engine::PrefType::Int || PlayerPrefs::GetInt(key) != value)
            PlayerPrefs::SetInt(key, value);
    };
    auto setString = [](const char* key, const std::string& value) {
        if (PlayerPrefs::GetType(key) != engine::PrefType::String || PlayerPrefs::GetString(key) != value)
            PlayerPrefs::SetString(key, value);
    };
    setInt(MAX_LIVES_SAVEKEY, maxLives_);
    setInt(LIVES_SAVEKEY, lives);
    setString(RECOVERY_TIME_SAVEKEY, FormatTimeStamp(recoveryStartTime));
    setString(INFINITE_LIVES_TIME_SAVEKEY, FormatTimeStamp(infiniteLivesStartTime));
    setInt(INFINITE_LIVES_MINUTES_SAVEKEY, infiniteLivesMinutes);
    if (auto result = PlayerPrefs::Save(); !result)
        Log::Error("Could not save LivesManager preferences: " + result.error);
}

double LivesManager::CalculateRemainingInfiniteLivesTime() const {
    if (infiniteLivesMinutes <= 0) return 0;
    // A 30-minute window begun 12 minutes ago leaves 18; from 30 minutes on it leaves 0.
    double elapsed = MinutesSince(infiniteLivesStartTime);
    if (elapsed >= infiniteLivesMinutes) return 0;
    // A clock set back never stretches a window beyond what was granted.
    return std::min<double>(infiniteLivesMinutes - elapsed, infiniteLivesMinutes);
}

// Returns the minutes until the next life, or 0 when full. With 2 of 5 lives, 10 minutes per life
// and 25 elapsed, two lives are regained, 5 elapsed minutes are left over and 5 is returned. A
// recovery time of zero or less cannot be divided by, so that case hands back all the missing
// lives.
double LivesManager::CalculateLifeRecovery() {
    double elapsed = MinutesSince(recoveryStartTime);
    if (lives < maxLives_ && elapsed >= MinutesToRecover) {
        long long missing = static_cast<long long>(maxLives_) - lives;
        // Counted rather than looped: a huge maximum must not spin the first frame.
        long long regained =
            MinutesToRecover > 0
                ? std::min<long long>(missing, static_cast<long long>(elapsed / MinutesToRecover))
                : missing;
        lives += static_cast<int>(regained);
        elapsed -= static_cast<double>(regained) * std::max(MinutesToRecover, 0.0);
        if (regained > 0) recoveryStartTime = WallClock::Now();
    }
    Save();
    return lives < maxLives_ ? MinutesToRecover - elapsed : 0;
}

void LivesManager::InitTimer() {
    remainingSecondsWithInfiniteLives = MillisecondSeconds(CalculateRemainingInfiniteLivesTime());
    if (remainingSecondsWithInfiniteLives <= 0)
        secondsToNextLife = MillisecondSeconds(CalculateLifeRecovery());
    calculateSteps = true;
    NotifyAll();
}

// One call does one thing: run down the window, run down the wait, or give a life. A wait that
// drops to zero or below is noticed on the next call, so at most one life comes per call.
void LivesManager::StepRecoveryTime(double d) {
    if (remainingSecondsWithInfiniteLives > 0) {
        remainingSecondsWithInfiniteLives -= d;
        if (remainingSecondsWithInfiniteLives < 0) {
            remainingSecondsWithInfiniteLives = 0;
            infiniteLivesMinutes = 0;
            infiniteLivesStartTime = 0;
            OnLivesChanged.Invoke();
        }
        OnRecoveryTimeChanged.Invoke();
    } else if (lives < maxLives_) {
        if (secondsToNextLife > 0) {
            secondsToNextLife -= d;
            OnRecoveryTimeChanged.Invoke();
        } else {
            GiveOneLife();
            OnLivesChanged.Invoke();
            if (lives < maxLives_)
                ResetSecondsToNextLife();
            else
                SetSecondsToNextLifeToZero();
        }
    }
}

void LivesManager::ResetSecondsToNextLife() {
    secondsToNextLife = MillisecondSeconds(MinutesToRecover);
    OnRecoveryTimeChanged.Invoke();
}

void LivesManager::SetSecondsToNextLifeToZero() {
    secondsToNextLife = 0;
    OnRecoveryTimeChanged.Invoke();
}

bool LivesManager::ConsumeLife() {
    if (HasInfiniteLives()) return true;
    if (lives <= 0) return false;
    // Only a life lost from full starts a recovery. Going from 5 of 5 to 4 sets a fresh countdown;
    // going on to 3 leaves it running, so losing more does not delay the next life.
    if (lives >= maxLives_) {
        recoveryStartTime = WallClock::Now();
        ResetSecondsToNextLife();
    }
    lives -= 1;
    OnLivesChanged.Invoke();
    Save();
    Log::Info(engine::Format("Current Lives :: ------ {0}", lives));
    return true;
}

void LivesManager::GiveOneLife() {
    if (lives >= maxLives_ || HasInfiniteLives()) return;
    lives += 1;
    recoveryStartTime = WallClock::Now();
    Save();
    NotifyAll();
    if (GameController::instance && GameController::instance->GiveOneLife)
        GameController::instance->GiveOneLife->Play();
}

void LivesManager::GiveMaxLife() {
    if (lives >= maxLives_ || HasInfiniteLives()) return;
    lives = 5;
    recoveryStartTime = WallClock::Now();
    Save();
    NotifyAll();
}

// Changes memory and the countdown only; the full count reaches the store with the next Save.
void LivesManager::FillLives() {
    if (HasInfiniteLives()) return;
    lives = maxLives_;
    SetSecondsToNextLifeToZero();
    NotifyAll();
}

// When the lives were full, a larger maximum opens a gap, so recovery starts now: 5 of 5 plus one
// slot becomes 5 of 6 with a whole wait ahead. Otherwise the running recovery keeps its start.
void LivesManager::AddLifeSlots(int quantity, bool fillLives) {
    if (lives < maxLives_ || HasInfiniteLives()) {
        maxLives_ = SaturatingAdd(maxLives_, quantity);
    } else {
        recoveryStartTime = WallClock::Now();
        ResetSecondsToNextLife();
        maxLives_ = SaturatingAdd(maxLives_, quantity);
    }
    // Slots taken away below one would leave a maximum nothing could ever reach.
    maxLives_ = std::max(maxLives_, 1);
    if (fillLives)
        FillLives();
    else
        Save();
    InitTimer();
}

void LivesManager::GiveInifinite(int minutes) {
    if (minutes <= 0) return;
    // FillLives has to run before the remaining seconds grow, as it does nothing once a window
    // counts as running.
    if (!HasInfiniteLives()) {
        FillLives();
        infiniteLivesStartTime = WallClock::Now();
    }
    // Lengthening keeps the start and grows both totals alike: a 30-minute window with 10 left,
    // plus 15, becomes 45 with 25 left, and a recount from the clock agrees, as 45 - 20 = 25.
    infiniteLivesMinutes = SaturatingAdd(infiniteLivesMinutes, minutes);
    remainingSecondsWithInfiniteLives += static_cast<double>(minutes) * 60;
    NotifyAll();
}

void LivesManager::ResetPlayerPrefs() {
    for (const char* key : {MAX_LIVES_SAVEKEY, RECOVERY_TIME_SAVEKEY, LIVES_SAVEKEY,
                            INFINITE_LIVES_TIME_SAVEKEY, INFINITE_LIVES_MINUTES_SAVEKEY})
        PlayerPrefs::DeleteKey(key);
    Load();
}

int LivesManager::GetCurrentLive() const {
    return std::max(ReadStoredInt(LIVES_SAVEKEY).value_or(0), 0);
}

void LivesManager::NotifyAll() {
    OnRecoveryTimeChanged.Invoke();
    OnLivesChanged.Invoke();
}

void LivesManager::ShowMaxLifePanel() {
    if (!maxLifeGroup) return;
    maxLifeGroup->alpha = 1;
    maxLifeGroup->interactable = true;
    maxLifeGroup->blocksRaycasts = true;
}

}  // namespace trailtown
