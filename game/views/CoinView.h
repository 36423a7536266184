// The HUD's coin and lives counter: follows the lives manager's events, shows the countdown and
// offers the debug controls of the lives (the key C and optional buttons).
#pragma once

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/views/BaseView.h"

namespace trailtown {

class CoinView : public BaseView {
public:
    // Wiring.
    engine::Ref<engine::ui::Text> coinCountTxt;
    engine::Ref<engine::ui::Text> lifeCountTxt;
    engine::Ref<engine::ui::Text> lifeFulltxt;
    engine::Ref<engine::ui::Button> addLiveBtn;
    engine::Ref<engine::GameObject> showFullText;
    engine::Ref<engine::GameObject> Levelcounter;
    engine::Ref<engine::GameObject> Plus_BTN_Obj;
    // Debug controls; none of them is needed for play.
    engine::Ref<engine::ui::Button> consumeBtn;
    engine::Ref<engine::ui::Button> giveOneBtn;
    engine::Ref<engine::ui::Button> fillBtn;
    engine::Ref<engine::ui::Button> infiniteBtn;
    engine::Ref<engine::ui::Button> increaseMaxBtn;
    engine::Ref<engine::ui::Button> resetBtn;

    // Listens to the lives manager's events and wires the lives button and the debug buttons.
    void Awake() override;
    // Shows the stored coins at once and the rest one real second later.
    void Start() override;
    // The key C spends a life (debug).
    void Update() override;
    // Stops listening.
    void OnDestroy() override;
    // Shows "full" or the counter and the coin count.
    void InitView() override;

    // Writes the game controller's coin count.
    void UpdateCoinTxt();
    // The lives manager's OnLivesChanged: the count, "full" and the refill popup follow it.
    void OnLivesChanged();
    // The lives manager's OnRecoveryTimeChanged: both countdown texts follow it.
    void OnTimeToNextLifeChanged();
    // The debug controls, each the lives manager's call of the same name.
    void OnButtonConsumePressed();
    void OnButtonGiveOnePressed();
    void OnButtonFillPressed();
    void OnButtonInfinitePressed();
    void OnButtonIncreaseMaxPressed();
    void OnButtonResetPressed();

    static void Reflect(engine::Reflector<CoinView>& r);

private:
    void ShowFull(bool full);
};

}  // namespace trailtown
