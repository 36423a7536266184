/*
 * Switches between today's daily puzzle and the levels by setting or clearing the shared
 * DailyRun::day and then loading the game scene. Update keeps the labels and the button's
 * pressable state current. OnPressed repeats the same lock test, which holds while the input
 * controller's flag is set or the game is over.
 */
#include "game/daily/DailyButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/daily/DailyDate.h"
#include "game/daily/DailyRun.h"
#include "game/daily/DailyStreak.h"
#include "game/flow/GameController.h"
#include "game/input/MouseController.h"
#include "game/sound/Sound_Manager.h"

namespace trailtown {

using engine::Log;

void DailyButton::Reflect(engine::Reflector<DailyButton>& r) {
    r.Field("streakLabel", &DailyButton::streakLabel).Field("titleLabel", &DailyButton::titleLabel);
}

void DailyButton::Start() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Add(this, &DailyButton::OnPressed);
}

void DailyButton::Update() {
    const int today = daily::TodayUtc();
    // The stored streak is read only when the day differs from shownFor_, not on every frame.
    // Without a label shownFor_ stays put, so a label wired later is still filled.
    if (engine::ui::Text* label = streakLabel.Get(); label && today != shownFor_) {
        shownFor_ = today;
        label->text = std::to_string(daily::ShownDays(daily::LoadStreak(), today));
    }
    if (engine::ui::Text* label = titleLabel.Get()) label->text = daily::Running() ? "LEVELS" : "DAILY";
    MouseController* input = MouseController::instance.Get();
    GameController* game = GameController::instance.Get();
    // A missing controller does not lock the button.
    if (auto* button = GetComponent<engine::ui::Button>())
        button->interactable = !(input && input->flag) && !(game && game->IsGameOver);
}

void DailyButton::OnPressed() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    MouseController* input = MouseController::instance.Get();
    GameController* game = GameController::instance.Get();
    // Tested again because the state may have changed since Update last set interactable. The
    // click sound has already played, so a refused press is still heard.
    if ((input && input->flag) || (game && game->IsGameOver)) return;
    if (daily::Running()) {
        Log::Info("Daily left for the levels");
        daily::DailyRun::day.reset();
    } else {
        // The day is fixed at the press, so a puzzle still being played after midnight UTC keeps
        // its own date.
        daily::DailyRun::day = daily::TodayUtc();
        Log::Info("Daily opened: " + daily::FormatDate(*daily::DailyRun::day));
    }
    // The choice is static and outlives the scene, so it has to be made before the load.
    engine::SceneManager::LoadScene(GameController::SCENE_NAME);
}

}  // namespace trailtown
