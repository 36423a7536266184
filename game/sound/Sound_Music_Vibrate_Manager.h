// The settings panel's switches: sound, music and vibration, kept in the persistent store. Applying
// them sets the master volume, starts or silences the music and shows each switch's on or off picture.
// Pictures are texture names (generated ones or PNG files under content/).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace trailtown {

class Sound_Music_Vibrate_Manager : public engine::Component {
public:
    static constexpr const char* DEFAULTS_KEY = "S_M_V_DEFAULT_ValueSET";
    static constexpr int DEFAULTS_WRITTEN = 100;
    static constexpr const char* SOUND_VOLUME_KEY = "Sound_Volume";
    static constexpr const char* MUSIC_VOLUME_KEY = "Music_Volume";
    static constexpr const char* VIBRATION_KEY = "VIBRATION";
    static constexpr float MASTER_VOLUME_ON = 0.5f;

    // Wiring: each switch's picture and the buttons that press the switches.
    engine::Ref<engine::ui::RawImage> R_sound_Img;
    engine::Ref<engine::ui::RawImage> R_music_Img;
    engine::Ref<engine::ui::RawImage> R_Vibrate_Img;
    engine::Ref<engine::ui::Button> soundButton;
    engine::Ref<engine::ui::Button> musicButton;
    engine::Ref<engine::ui::Button> vibrateButton;

    // Tunables: the on and off pictures of each switch.
    std::string S_ON_Img, S_Off_Img;
    std::string M_ON_Img, M_Off_Img;
    std::string V_ON_Img, V_Off_Img;

    // Writes the first-run defaults (all on) once, wires the buttons and applies the stored switches.
    void Start() override;

    // Applies the stored switches: master volume, music and the three pictures; at Start and after a press.
    void CheckSound_Music();
    // A switch's button: flips it, saves the store and applies the result.
    // "SOUND", "MUSIC" or "VIBRATE"; anything else changes no switch.
    void Sound_Music_ON_Off(const std::string& str);

    static void Reflect(engine::Reflector<Sound_Music_Vibrate_Manager>& r);

private:
    void WireButton(const engine::Ref<engine::ui::Button>& button, const char* key);
    static void Show(const engine::Ref<engine::ui::RawImage>& image, const std::string& picture);
};

}  // namespace trailtown
