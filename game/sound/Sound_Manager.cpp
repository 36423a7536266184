#include "game/sound/Sound_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/LevelManager.h"
#include "game/crowd/Crowd.h"
#include "game/sound/Haptics.h"

namespace trailtown {

using engine::PlayerPrefs;

void Sound_Manager::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(gameObject);
    } else if (instance.Get() != this) {
        engine::Destroy(gameObject);
    }
}

void Sound_Manager::OnEnable() {
    LevelManager::OnCrowdSpawned.Add(this, &Sound_Manager::HandleCrowdSpawned);
}

void Sound_Manager::OnDisable() {
    LevelManager::OnCrowdSpawned.Remove(this, &Sound_Manager::HandleCrowdSpawned);
}

void Sound_Manager::HandleCrowdSpawned() {
    if (!LevelManager::Instance) return;
    cars.clear();
    for (auto& go : LevelManager::Instance->spawnCrowd)
        cars.push_back(go ? go->GetComponent<Crowd>() : nullptr);
    carsFilled_ = true;
}

void Sound_Manager::Stop_Walking_Sound() {
    if (!carsFilled_) return;
    for (auto& crowd : cars) {
        if (!crowd || !crowd->IsOnParking()) return;
        engine::Log::Info("Car is parked " + crowd->gameObject->name + " (Crowd)");
    }
    Send("Walking", false);
}

void Sound_Manager::Sound_Stop() {
    Send("Win_Dialog", false);
    Send("Fail_dialog", false);
}

void Sound_Manager::Vibrate_Call() {
    if (PlayerPrefs::GetFloat("VIBRATION", 0) == 1.0f && Haptics::Available()) Haptics::Success();
}

void Sound_Manager::PlayGated(std::string_view source) {
    if (PlayerPrefs::GetInt("SoundOnOff", 0) == 0) Send(source, true);
}

void Sound_Manager::Send(std::string_view source, bool start) {
    if (output) output(source, start);
}

}  // namespace trailtown
