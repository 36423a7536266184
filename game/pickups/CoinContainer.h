// The on-screen count of the coins picked up on this board (not the player's coin balance).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

namespace trailtown {

class CoinContainer : public engine::Component {
public:
    engine::Ref<engine::ui::Text> cointCountText;
    int coinCount = 0;

    void Start() override;
    void OnDestroy() override;

    // One more coin.
    void UpdateCountText();
    void BackCount();

    static void Reflect(engine::Reflector<CoinContainer>& r);

private:
    void Show();
};

}  // namespace trailtown
