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

    engine::Ref<engine::ui::Button> coinBtn;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> adBtn;
    std::vector<engine::Ref<engine::GameObject>> hearts;
    int totalLives = 0;

    void Awake() override;
    void Start() override {}
    void Update() override {}
    void OnDestroy() override;
    void InitView() override;
    void HideView() override;

    void FillHearts();
    void MoreLivesByCoin();
    void MoreLivesByAds();
    void MoreliveAD();
    void EarnReward();

    static void Reflect(engine::Reflector<PopupRefillLives>& r);
};

}  // namespace trailtown
