// The privacy prompt: "Accept all", "Reject all" or "Choose" (a switch per offered purpose, then
// "Save"). It opens by itself at the start when the consent store asks for it, and from the settings
// panel's privacy button; the answer goes to the installed consent store. While it is open the board
// takes no presses.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/consent/ConsentStore.h"

namespace engine {
class GameObject;
}

namespace trailtown {

class ConsentPrompt : public engine::Component {
public:
    static constexpr const char* ON_TEXT = "ON";
    static constexpr const char* OFF_TEXT = "OFF";

    // Wiring.
    engine::Ref<engine::GameObject> panel;        // the first question
    engine::Ref<engine::GameObject> choosePanel;  // the switches
    engine::Ref<engine::ui::Button> acceptButton;
    engine::Ref<engine::ui::Button> rejectButton;
    engine::Ref<engine::ui::Button> chooseButton;
    engine::Ref<engine::ui::Button> saveButton;
    engine::Ref<engine::ui::Button> openButton;       // the settings panel's privacy button
    engine::Ref<engine::GameObject> closeWhenOpened;  // the settings panel
    // One switch per purpose, in the order of `purposeIds`; each a button with an image and a label.
    std::vector<engine::Ref<engine::ui::Button>> switches;
    std::vector<int> purposeIds;  // a switch may stand for several ids (3 and 4): repeat the switch
    engine::Color onColor{0.153f, 0.682f, 0.376f, 1};
    engine::Color offColor{0.741f, 0.741f, 0.741f, 1};

    void Start() override;

    bool IsOpen() const;
    void Open();
    void AcceptAll();
    void RejectAll();
    void Choose();
    void Save();
    // A switch pressed: its purposes flip together.
    void Flip(std::size_t switchIndex);
    // The purposes the switches show (bit id - 1).
    const std::bitset<24>& Chosen() const { return chosen_; }

    static void Reflect(engine::Reflector<ConsentPrompt>& r);

private:
    void Answer(const ConsentAnswer& answer);
    void Close();
    void ShowSwitches();
    void BlockBoard(bool block);

    std::bitset<24> chosen_;
    bool boardBlocked_ = false;
};

}  // namespace trailtown
