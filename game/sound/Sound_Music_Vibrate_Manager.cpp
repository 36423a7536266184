/*
 * Turns presses on the settings panel into stored numbers and the stored numbers into what the
 * player hears and sees. Start fills in defaults, wires the buttons and applies the store; each
 * press then runs through Sound_Music_ON_Off, which changes the store, and CheckSound_Music, which
 * reads it back. The store is the only state, so pictures and volumes follow from it.
 */
#include "game/sound/Sound_Music_Vibrate_Manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/graphics/MaterialLibrary.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/flow/StoredInt.h"
#include "game/sound/Sound_Manager.h"
#include "game/sound/StoredSwitch.h"

namespace trailtown {

using engine::PlayerPrefs;

void Sound_Music_Vibrate_Manager::Reflect(engine::Reflector<Sound_Music_Vibrate_Manager>& r) {
    r.Field("R_sound_Img", &Sound_Music_Vibrate_Manager::R_sound_Img)
        .Field("R_Vibrate_Img", &Sound_Music_Vibrate_Manager::R_Vibrate_Img)
        .Field("S_ON_Img", &Sound_Music_Vibrate_Manager::S_ON_Img)
        .Field("S_Off_Img", &Sound_Music_Vibrate_Manager::S_Off_Img)
        .Field("V_ON_Img", &Sound_Music_Vibrate_Manager::V_ON_Img)
        .Field("V_Off_Img", &Sound_Music_Vibrate_Manager::V_Off_Img)
        .Field("R_music_Img", &Sound_Music_Vibrate_Manager::R_music_Img)
        .Field("M_ON_Img", &Sound_Music_Vibrate_Manager::M_ON_Img)
        .Field("M_Off_Img", &Sound_Music_Vibrate_Manager::M_Off_Img)
        .Field("soundButton", &Sound_Music_Vibrate_Manager::soundButton)
        .Field("musicButton", &Sound_Music_Vibrate_Manager::musicButton)
        .Field("vibrateButton", &Sound_Music_Vibrate_Manager::vibrateButton);
}

void Sound_Music_Vibrate_Manager::Start() {
    // No value counts as 0, so the defaults go in on the first run; the marker written last keeps
    // later starts from overwriting the player's choices. This must come before CheckSound_Music,
    // which would read the absent switches as off.
    if (ReadStoredInt(DEFAULTS_KEY).value_or(0) == 0) {
        PlayerPrefs::SetFloat(SOUND_VOLUME_KEY, 1);
        PlayerPrefs::SetFloat(VIBRATION_KEY, 1);
        PlayerPrefs::SetFloat(MUSIC_VOLUME_KEY, 1);
        PlayerPrefs::SetInt(DEFAULTS_KEY, DEFAULTS_WRITTEN);
    }
    WireButton(soundButton, "SOUND");
    WireButton(musicButton, "MUSIC");
    WireButton(vibrateButton, "VIBRATE");
    CheckSound_Music();
}

void Sound_Music_Vibrate_Manager::WireButton(const engine::Ref<engine::ui::Button>& button, const char* key) {
    if (!button) return;
    // The listener holds a Ref and tests it at each click instead of relying on a bare this. It
    // keeps key as a pointer, so the text must outlive the listener, as the string literals passed
    // by Start do.
    engine::Ref<Sound_Music_Vibrate_Manager> self = this;
    button->onClick.Add([self, key] {
        if (self) self->Sound_Music_ON_Off(key);
    });
}

void Sound_Music_Vibrate_Manager::Show(const engine::Ref<engine::ui::RawImage>& image,
                                       const std::string& picture) {
    if (!image) return;
    std::string error;
    // A picture that cannot be found leaves the image without a texture and logs the reason.
    image->texture = engine::MaterialLibrary::NamedTexture(picture, &error);
    if (!image->texture) engine::Log::Error("Settings switch picture: " + error);
}

void Sound_Music_Vibrate_Manager::CheckSound_Music() {
    // Any number other than 0 counts as on, here and for the other two switches.
    const bool soundOn = ReadStoredSwitch(SOUND_VOLUME_KEY) != 0;
    engine::AudioListener::SetVolume(soundOn ? MASTER_VOLUME_ON : 0);
    Show(R_sound_Img, soundOn ? S_ON_Img : S_Off_Img);

    const bool musicOn = ReadStoredSwitch(MUSIC_VOLUME_KEY) != 0;
    if (Sound_Manager* sound = Sound_Manager::instance.Get()) {
        if (musicOn)
            sound->Game_PlaySound_Start();
        else
            sound->Game_PlaySound_Stop();
    }
    Show(R_music_Img, musicOn ? M_ON_Img : M_Off_Img);

    Show(R_Vibrate_Img, ReadStoredSwitch(VIBRATION_KEY) != 0 ? V_ON_Img : V_Off_Img);
}

void Sound_Music_Vibrate_Manager::Sound_Music_ON_Off(const std::string& str) {
    Sound_Manager* sound = Sound_Manager::instance.Get();
    if (sound) sound->BT_CLICK_Sound();
    PlayerPrefs::SetFloat(str, 0);
    // Flips a switch and returns its new state: a stored 1 becomes 0 and gives false, a stored 0
    // becomes 1 and gives true. The result is written as a float whatever type was there before.
    // For vibration the flip has to come first, since Vibrate_Call reads the same key and wants a
    // 1.
    auto toggle = [](const char* key) {
        const bool wasOn = ReadStoredSwitch(key) != 0;
        PlayerPrefs::SetFloat(key, wasOn ? 0.0f : 1.0f);
        return !wasOn;
    };
    if (str == "SOUND") {
        toggle(SOUND_VOLUME_KEY);
    } else if (str == "MUSIC") {
        toggle(MUSIC_VOLUME_KEY);
    } else if (str == "VIBRATE") {
        // Turning vibration on vibrates once, so the player feels what was switched on.
        if (toggle(VIBRATION_KEY) && sound) sound->Vibrate_Call();
    }
    // The player's choice must outlive a crash right after the press.
    if (engine::SaveResult saved = PlayerPrefs::Save(); !saved)
        engine::Log::Error("Settings not saved: " + saved.error);
    // Runs even after a failed save, so the press still takes effect in this session.
    CheckSound_Music();
}

}  // namespace trailtown
