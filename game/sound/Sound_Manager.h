// The one sound manager of the game; it survives scene loads. Gated sounds play only while the
// player has sound on ("SoundOnOff" 0). Audio sources are not in the engine yet, so the sources are
// reached by name through `output`, which the audio layer (or a test) installs.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace trailtown {

class Crowd;

class Sound_Manager : public engine::Component {
public:
    static inline engine::Ref<Sound_Manager> instance;
    // (source name, true to start from the beginning / false to stop).
    static inline std::function<void(std::string_view, bool)> output;

    std::vector<engine::Ref<Crowd>> cars;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleCrowdSpawned();

    void BT_CLICK_Sound() { PlayGated("BTN_Sound"); }
    void Win_Dialog_Sound() { PlayGated("Win_Dialog"); }
    void Fail_Dialog_Sound() { PlayGated("Fail_dialog"); }
    void Walk_Sound() { PlayGated("Walking"); }
    void Color_Fill_Sound() { PlayGated("ColorBTN"); }
    void Horn_Sound() { PlayGated("Horn"); }
    void Car_Move_Sound() { PlayGated("Car_Move"); }
    void Bridge_Create_Sound() { PlayGated("BridgeCreate"); }
    void Stop_Walking_Sound();
    void Walking_Sound_Stop() { Send("Walking", false); }
    void Sound_Stop();
    void Vibrate_Call();

    static void Reflect(engine::Reflector<Sound_Manager>&) {}

private:
    void PlayGated(std::string_view source);
    static void Send(std::string_view source, bool start);
    bool carsFilled_ = false;
};

}  // namespace trailtown
