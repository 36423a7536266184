/*
 * Plays, stops and silences the game's audio sources on request, reading the player's stored
 * settings afresh at each gated call. Awake keeps one instance across scene loads, and
 * LevelManager's spawn event fills the crowd list that later decides when the footsteps end.
 * Sources left unwired are skipped.
 */
#include "game/sound/Sound_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/LevelManager.h"
#include "game/crowd/Crowd.h"
#include "game/sound/StoredSwitch.h"
#include "platform/haptics/HapticsDevice.h"

namespace trailtown {

using engine::PlayerPrefs;

void Sound_Manager::Reflect(engine::Reflector<Sound_Manager>& r) {
    r.Field("Playarea_BG", &Sound_Manager::Playarea_BG)
        .Field("BTN_Sound", &Sound_Manager::BTN_Sound)
        .Field("Win_Dialog", &Sound_Manager::Win_Dialog)
        .Field("Fail_dialog", &Sound_Manager::Fail_dialog)
        .Field("Horn", &Sound_Manager::Horn)
        .Field("Car_Move", &Sound_Manager::Car_Move)
        .Field("Walking", &Sound_Manager::Walking)
        .Field("ColorBTN", &Sound_Manager::ColorBTN)
        .Field("BridgeCreate", &Sound_Manager::BridgeCreate)
        .Field("BombBlast", &Sound_Manager::BombBlast);
}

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
    // Without a level manager the previous list stays as it was.
    if (!LevelManager::Instance) return;
    cars.clear();
    // An empty slot goes in as null, which Stop_Walking_Sound counts as not parked.
    for (auto& go : LevelManager::Instance->spawnCrowd)
        cars.push_back(go ? go->GetComponent<Crowd>() : nullptr);
    carsFilled_ = true;
}

void Sound_Manager::Stop_Walking_Sound() {
    // Before the first spawn the empty list would pass the loop below as if all had parked, hence
    // the flag. With three crowds and the second still walking, the loop logs the first and
    // returns, so the footsteps go on.
    if (!carsFilled_) return;
    for (auto& crowd : cars) {
        if (!crowd || !crowd->IsOnParking()) return;
        engine::Log::Info("Car is parked " + crowd->gameObject->name + " (Crowd)");
    }
    StopSource(Walking);
}

void Sound_Manager::Sound_Stop() {
    StopSource(Win_Dialog);
    StopSource(Fail_dialog);
}

void Sound_Manager::Game_PlaySound_Start() {
    // A missing MusicOnOff reads as 0, which lets the music play.
    if (PlayerPrefs::GetInt("MusicOnOff", 0) != 0 || !Playarea_BG) return;
    Playarea_BG->Play();
    // Set on every start, because Game_PlaySound_Stop leaves the source at 0.
    Playarea_BG->SetVolume(0.5f);
}

// Music off only silences the source, so switching it back on does not restart the track.
void Sound_Manager::Game_PlaySound_Stop() {
    if (Playarea_BG) Playarea_BG->SetVolume(0);
}

void Sound_Manager::Vibrate_Call() {
    // Needs exactly 1, the value the settings panel writes for on.
    if (ReadStoredSwitch("VIBRATION") != 1.0f) return;
    if (platform::haptics::HapticsDevice* haptics = platform::haptics::Installed()) haptics->Success();
}

void Sound_Manager::PlayGated(const engine::Ref<engine::AudioSource>& source) {
    if (source && PlayerPrefs::GetInt("SoundOnOff", 0) == 0) source->Play();
}

void Sound_Manager::StopSource(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Stop();
}

}  // namespace trailtown
