// The on-screen count of the coins picked up on this board (not the player's coin balance).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

namespace trailtown {

class CoinContainer : public engine::Component {
public:
    // Wiring.
    engine::Ref<engine::ui::Text> cointCountText;

    // State.
    int coinCount = 0;

    // Listens to the coins' pick-ups from now on.
    void Start() override;
    // Stops listening.
    void OnDestroy() override;

    // One more coin: Coin::PickedUpEvent.
    void UpdateCountText();
    // Back to no coins.
    void BackCount();

    static void Reflect(engine::Reflector<CoinContainer>& r);

private:
    void Show();
};

}  // namespace trailtown
