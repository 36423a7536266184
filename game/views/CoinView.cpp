/*
 * Keeps the coin and life displays in step with the game and forwards button presses to
 * LivesManager. Awake subscribes to the manager's two static events, whose handlers rewrite the
 * life texts, and OnDestroy removes both subscriptions. The button handlers leave the labels alone
 * and rely on those events, except for the reset handler, which calls both event handlers itself.
 */
#include "game/views/CoinView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameController.h"
#include "game/flow/LivesManager.h"

namespace trailtown {

using engine::Log;

void CoinView::Reflect(engine::Reflector<CoinView>& r) {
    r.Field("canvasGroup", &CoinView::canvasGroup)
        .Field("coinCountTxt", &CoinView::coinCountTxt)
        .Field("lifeCountTxt", &CoinView::lifeCountTxt)
        .Field("lifeFulltxt", &CoinView::lifeFulltxt)
        .Field("addLiveBtn", &CoinView::addLiveBtn)
        .Field("showFullText", &CoinView::showFullText)
        .Field("Levelcounter", &CoinView::Levelcounter)
        .Field("Plus_BTN_Obj", &CoinView::Plus_BTN_Obj)
        .Field("consumeBtn", &CoinView::consumeBtn)
        .Field("giveOneBtn", &CoinView::giveOneBtn)
        .Field("fillBtn", &CoinView::fillBtn)
        .Field("infiniteBtn", &CoinView::infiniteBtn)
        .Field("increaseMaxBtn", &CoinView::increaseMaxBtn)
        .Field("resetBtn", &CoinView::resetBtn);
}

void CoinView::Awake() {
    LivesManager::OnLivesChanged.Add(this, &CoinView::OnLivesChanged);
    LivesManager::OnRecoveryTimeChanged.Add(this, &CoinView::OnTimeToNextLifeChanged);
    if (addLiveBtn)
        addLiveBtn->onClick.Add([] {
            // The controller is looked up at each press, so it need not exist yet when this view
            // wakes.
            if (GameController::instance) GameController::instance->LifeBtn();
        });
    // A button reference left empty is skipped, so each of these buttons is optional.
    auto wire = [this](engine::Ref<engine::ui::Button>& button, void (CoinView::*handler)()) {
        if (button) button->onClick.Add(this, handler);
    };
    wire(consumeBtn, &CoinView::OnButtonConsumePressed);
    wire(giveOneBtn, &CoinView::OnButtonGiveOnePressed);
    wire(fillBtn, &CoinView::OnButtonFillPressed);
    wire(infiniteBtn, &CoinView::OnButtonInfinitePressed);
    wire(increaseMaxBtn, &CoinView::OnButtonIncreaseMaxPressed);
    wire(resetBtn, &CoinView::OnButtonResetPressed);
}

void CoinView::OnDestroy() {
    // The events are static and outlive this view; entries left behind would still refer to it
    // after its destruction.
    LivesManager::OnLivesChanged.RemoveAll(this);
    LivesManager::OnRecoveryTimeChanged.RemoveAll(this);
}

// Shows the stored coin count at once, or 0 if none is stored. The delayed InitView() then
// replaces it with the controller's CoinCounter and sets the full or not full state.
void CoinView::Start() {
    if (coinCountTxt)
        coinCountTxt->text = std::to_string(engine::PlayerPrefs::GetInt(GameController::COINS_KEY, 0));
    engine::Ref<CoinView> self = this;
    engine::Tweens::DelayedCall(
        1,
        [self] {
            // The view may be gone before the delay is over.
            if (self) self->InitView();
        },
        true)
        .SetTarget(gameObject);
}

void CoinView::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) OnButtonConsumePressed();
}

void CoinView::InitView() {
    // Five lives or more read as full: 4 > 4 is false, 5 > 4 is true. A missing manager reads as
    // not full. OnLivesChanged uses the same limit, so the two have to change together.
    ShowFull(LivesManager::instance && LivesManager::instance->GetCurrentLive() > 4);
    UpdateCoinTxt();
}

// The full text and the counter exclude each other, and lives can be added only while not full.
// Plus_BTN_Obj is only switched on here; becoming full does not hide it.
void CoinView::ShowFull(bool full) {
    if (addLiveBtn) addLiveBtn->interactable = !full;
    if (showFullText) showFullText->SetActive(full);
    if (Levelcounter) Levelcounter->SetActive(!full);
    if (!full && Plus_BTN_Obj) Plus_BTN_Obj->SetActive(true);
}

void CoinView::UpdateCoinTxt() {
    // Without a controller the label keeps the count that Start() wrote.
    if (coinCountTxt && GameController::instance)
        coinCountTxt->text = std::to_string(GameController::instance->CoinCounter);
}

void CoinView::OnLivesChanged() {
    if (!LivesManager::instance) return;
    std::string text = LivesManager::instance->LivesText();
    Log::Info("Update Lives : " + text);
    if (GameController::instance) GameController::instance->RefilLive();
    if (lifeCountTxt) lifeCountTxt->text = text;
    // Without this the HUD keeps reading "Full" after a spent life until the next level. The count in
    // memory is used: the event comes before the manager has stored the new count.
    ShowFull(LivesManager::instance->lives > 4);
}

void CoinView::OnTimeToNextLifeChanged() {
    if (!LivesManager::instance) return;
    std::string text = LivesManager::instance->RemainingTimeString();
    if (lifeFulltxt) lifeFulltxt->text = text;
    // The controller's own label gets the same string, so the two countdowns agree.
    if (GameController::instance && GameController::instance->textTime)
        GameController::instance->textTime->text = text;
}

void CoinView::OnButtonConsumePressed() {
    if (!LivesManager::instance) return;
    // The result only chooses the log line; nothing on screen is changed here.
    if (LivesManager::instance->ConsumeLife())
        Log::Info("A life was consumed and the player can continue!");
    else
        Log::Info("Not enough lives to play!");
}

void CoinView::OnButtonGiveOnePressed() {
    if (LivesManager::instance) LivesManager::instance->GiveOneLife();
}

void CoinView::OnButtonFillPressed() {
    if (LivesManager::instance) LivesManager::instance->FillLives();
}

void CoinView::OnButtonInfinitePressed() {
    if (LivesManager::instance) LivesManager::instance->GiveInifinite(30);
}

void CoinView::OnButtonIncreaseMaxPressed() {
    if (!LivesManager::instance) return;
    LivesManager::instance->AddLifeSlots(1, false);
    Log::Info(engine::Format("Max lives is now {0}", LivesManager::instance->MaxLives()));
}

void CoinView::OnButtonResetPressed() {
    if (!LivesManager::instance) return;
    LivesManager::instance->ResetPlayerPrefs();
    Log::Info(engine::Format("Max lives is now {0}", LivesManager::instance->MaxLives()));
    // Both handlers are called directly, after the reset, so the labels show the new state without
    // waiting for an event.
    OnLivesChanged();
    OnTimeToNextLifeChanged();
}

}  // namespace trailtown
