// The refill-lives popup: one life for 100 coins, or a full set for a rewarded ad.
#pragma once

#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "game/flow/FlowLinks.h"
#include "game/views/BasePopup.h"

namespace trailtown {

class PopupRefillLives : public BasePopup, public RefillPopup {
public:
    static constexpr int LIFE_PRICE = 100;
    static constexpr int FULL_LIVES = 5;
    static inline engine::Ref<PopupRefillLives> instance;

    // Wiring.
    engine::Ref<engine::ui::Button> coinBtn;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> adBtn;
    std::vector<engine::Ref<engine::GameObject>> hearts;

    // State: the stored lives the hearts show.
    int totalLives = 0;

    // The first popup registers itself as the game's refill popup and wires its buttons.
    void Awake() override;
    void Start() override {}
    void Update() override {}
    // Unregisters itself.
    void OnDestroy() override;
    // Redraws the hearts for the stored lives; buying needs 100 coins and room for a life, and close
    // shows only with a life left.
    void InitView() override;
    void HideView() override;

    // Shows one heart per stored life.
    void FillHearts();
    // The coin button: with fewer than 5 lives and enough coins, buys one life and reloads the level.
    void MoreLivesByCoin();
    // The ad button: with fewer than 5 lives, asks for a rewarded video whose reward calls MoreliveAD().
    void MoreLivesByAds();
    // The video's reward: lives back to 5 and the level reloaded.
    void MoreliveAD();
    // One life, with the popup closed.
    void EarnReward();

    static void Reflect(engine::Reflector<PopupRefillLives>& r);
};

}  // namespace trailtown
