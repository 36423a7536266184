// The one sound manager of the game; it survives scene loads. Gated sounds play only while the
// player has sound on ("SoundOnOff" 0). Each sound is an audio source on the manager's object tree.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace trailtown {

class Crowd;

class Sound_Manager : public engine::Component {
public:
    static inline engine::Ref<Sound_Manager> instance;

    // Wiring: one source per sound.
    engine::Ref<engine::AudioSource> Playarea_BG;
    engine::Ref<engine::AudioSource> BTN_Sound;
    engine::Ref<engine::AudioSource> Win_Dialog;
    engine::Ref<engine::AudioSource> Fail_dialog;
    engine::Ref<engine::AudioSource> Horn;
    engine::Ref<engine::AudioSource> Car_Move;
    engine::Ref<engine::AudioSource> Walking;
    engine::Ref<engine::AudioSource> ColorBTN;
    engine::Ref<engine::AudioSource> BridgeCreate;
    engine::Ref<engine::AudioSource> BombBlast;

    // State: the level's crowds, so the footsteps end when the last one has parked.
    std::vector<engine::Ref<Crowd>> cars;

    // The first manager stays for the whole run; a later copy (a reloaded scene's) removes itself.
    void Awake() override;
    // Listens for the spawner's crowds while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // After the spawner made the crowds: takes them as the crowds to wait for.
    void HandleCrowdSpawned();

    // The gated one-shot sounds, each named after what it accompanies.
    void BT_CLICK_Sound() { PlayGated(BTN_Sound); }
    void Win_Dialog_Sound() { PlayGated(Win_Dialog); }
    void Fail_Dialog_Sound() { PlayGated(Fail_dialog); }
    void Walk_Sound() { PlayGated(Walking); }
    void Color_Fill_Sound() { PlayGated(ColorBTN); }
    void Horn_Sound() { PlayGated(Horn); }
    void Car_Move_Sound() { PlayGated(Car_Move); }
    void Bridge_Create_Sound() { PlayGated(BridgeCreate); }
    void Blast_Sound() { PlayGated(BombBlast); }
    // Starts the music at half volume unless the player turned it off ("MusicOnOff").
    void Game_PlaySound_Start();
    // Silences the music without stopping it.
    void Game_PlaySound_Stop();
    // A crowd has arrived: the footsteps stop once every crowd of the level is on its parking.
    void Stop_Walking_Sound();
    // The footsteps stop at once; a failed level.
    void Walking_Sound_Stop() { StopSource(Walking); }
    // Stops the win and fail jingles; every level start.
    void Sound_Stop();
    // Plays the haptics' "success" pattern when vibration is on and the device has haptics.
    void Vibrate_Call();

    static void Reflect(engine::Reflector<Sound_Manager>& r);

private:
    static void PlayGated(const engine::Ref<engine::AudioSource>& source);
    static void StopSource(const engine::Ref<engine::AudioSource>& source);
    bool carsFilled_ = false;
};

}  // namespace trailtown
