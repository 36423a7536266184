/*
 * Runs the privacy question from opening to stored answer. Opening loads the stored purposes into
 * chosen_, the switches edit that copy, and nothing reaches the consent store until one of the
 * three answers goes through Answer, which also closes the prompt. Opening and closing both go
 * through BlockBoard, so board input is switched off and on in one place.
 */
#include "game/consent/ConsentPrompt.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/input/MouseController.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

void ConsentPrompt::Reflect(engine::Reflector<ConsentPrompt>& r) {
    r.Field("panel", &ConsentPrompt::panel)
        .Field("choosePanel", &ConsentPrompt::choosePanel)
        .Field("acceptButton", &ConsentPrompt::acceptButton)
        .Field("rejectButton", &ConsentPrompt::rejectButton)
        .Field("chooseButton", &ConsentPrompt::chooseButton)
        .Field("saveButton", &ConsentPrompt::saveButton)
        .Field("openButton", &ConsentPrompt::openButton)
        .Field("closeWhenOpened", &ConsentPrompt::closeWhenOpened)
        .Field("switches", &ConsentPrompt::switches)
        .Field("purposeIds", &ConsentPrompt::purposeIds)
        .Field("onColor", &ConsentPrompt::onColor)
        .Field("offColor", &ConsentPrompt::offColor);
}

// The store has to be installed before this runs for the prompt to open by itself, as it is asked
// just once here.
void ConsentPrompt::Start() {
    if (acceptButton) acceptButton->onClick.Add(this, &ConsentPrompt::AcceptAll);
    if (rejectButton) rejectButton->onClick.Add(this, &ConsentPrompt::RejectAll);
    if (chooseButton) chooseButton->onClick.Add(this, &ConsentPrompt::Choose);
    if (saveButton) saveButton->onClick.Add(this, &ConsentPrompt::Save);
    if (openButton) openButton->onClick.Add(this, &ConsentPrompt::Open);
    engine::Ref<ConsentPrompt> self = this;
    // A switch listed for several purposes is wired once: one press flips them all.
    for (std::size_t i = 0; i < switches.size(); ++i) {
        // True when the search finds no earlier equal entry. For switches A, B, B the second B
        // finds index 1 rather than 2 and is not wired again, which would make one press flip
        // twice and change nothing.
        bool first = std::find(switches.begin(), switches.begin() + static_cast<std::ptrdiff_t>(i),
                               switches[i]) == switches.begin() + static_cast<std::ptrdiff_t>(i);
        if (switches[i] && first)
            switches[i]->onClick.Add([self, i] {
                // The callback holds a reference and tests it, so a press after the prompt is gone
                // does nothing.
                if (self) self->Flip(i);
            });
    }
    std::shared_ptr<ConsentStore> store = InstalledConsentStore();
    if (store && store->AskAtStart()) Open();
}

bool ConsentPrompt::IsOpen() const {
    return (panel && panel->ActiveSelf()) || (choosePanel && choosePanel->ActiveSelf());
}

void ConsentPrompt::Open() {
    if (closeWhenOpened) closeWhenOpened->SetActive(false);
    std::shared_ptr<ConsentStore> store = InstalledConsentStore();
    // Starts afresh from the stored answer, so flips left unsaved at an earlier opening are
    // dropped. Without a store all purposes start off.
    chosen_ = store ? store->StoredPurposes() : std::bitset<24>();
    if (choosePanel) choosePanel->SetActive(false);
    if (panel) panel->SetActive(true);
    BlockBoard(true);
    engine::Log::Info("Privacy prompt opened");
}

void ConsentPrompt::AcceptAll() {
    Answer(ConsentAnswer::AcceptAll());
}

void ConsentPrompt::RejectAll() {
    Answer(ConsentAnswer::RejectAll());
}

void ConsentPrompt::Choose() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (panel) panel->SetActive(false);
    if (choosePanel) choosePanel->SetActive(true);
    // The switches are painted here and after a flip, not in Open, since this is where their panel
    // comes up.
    ShowSwitches();
}

void ConsentPrompt::Save() {
    Answer({ConsentAnswer::Kind::Chosen, chosen_});
}

void ConsentPrompt::Flip(std::size_t switchIndex) {
    if (switchIndex >= switches.size()) return;
    // The group counts as on if any of its purposes is on, and then all are set to the opposite.
    // With ids 3 and 4 on one switch, 3 on and 4 off, a press clears both and the next sets both.
    bool on = false;
    for (std::size_t i = 0; i < purposeIds.size() && i < switches.size(); ++i)
        if (switches[i] == switches[switchIndex] && purposeIds[i] >= 1 && purposeIds[i] <= 24)
            on = on || chosen_[static_cast<std::size_t>(purposeIds[i] - 1)];
    for (std::size_t i = 0; i < purposeIds.size() && i < switches.size(); ++i)
        if (switches[i] == switches[switchIndex] && purposeIds[i] >= 1 && purposeIds[i] <= 24)
            chosen_[static_cast<std::size_t>(purposeIds[i] - 1)] = !on;
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    ShowSwitches();
}

void ConsentPrompt::ShowSwitches() {
    for (std::size_t i = 0; i < switches.size() && i < purposeIds.size(); ++i) {
        // Ids run from 1 to 24 and map to bits 0 to 23; others are skipped, as they would index
        // outside the bitset.
        if (!switches[i] || purposeIds[i] < 1 || purposeIds[i] > 24) continue;
        const bool on = chosen_[static_cast<std::size_t>(purposeIds[i] - 1)];
        if (auto* image = switches[i]->gameObject->GetComponent<engine::ui::Image>())
            image->color = on ? onColor : offColor;
        if (auto* label = switches[i]->gameObject->GetComponentInChildren<engine::ui::Text>())
            label->text = on ? ON_TEXT : OFF_TEXT;
    }
}

void ConsentPrompt::Answer(const ConsentAnswer& answer) {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    std::shared_ptr<ConsentStore> store = InstalledConsentStore();
    if (!store) {
        engine::Log::Warning("Consent answer not stored: no consent store");
    } else if (std::string error = store->Save(answer); !error.empty()) {
        engine::Log::Error("Consent answer not stored: " + error);
    }
    // The prompt closes whether or not the store took the answer; a failure shows in the log
    // alone.
    Close();
}

void ConsentPrompt::Close() {
    if (panel) panel->SetActive(false);
    if (choosePanel) choosePanel->SetActive(false);
    BlockBoard(false);
}

// The prompt is drawn over the board; a press on it must not also start a trail.
void ConsentPrompt::BlockBoard(bool block) {
    // Closing a prompt that never blocked the board returns here, so it does not switch on input
    // that something else had switched off.
    if (block == boardBlocked_) return;
    if (MouseController* input = MouseController::instance.Get()) {
        input->SetEnabled(!block);
        boardBlocked_ = block;
    } else {
        // With no input controller nothing was blocked, so the flag stays false and a later block
        // is tried again.
        boardBlocked_ = false;
    }
}

}  // namespace trailtown
