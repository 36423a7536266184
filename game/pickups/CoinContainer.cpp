/*
 * Counts pick-ups through the event shared by all coins, so no coin needs to know the counter. The
 * event is static and can outlive this component, so OnDestroy must undo the registration made in
 * Start.
 */
#include "game/pickups/CoinContainer.h"

#include <string>

#include "game/pickups/Coin.h"

namespace trailtown {

void CoinContainer::Reflect(engine::Reflector<CoinContainer>& r) {
    r.Field("cointCountText", &CoinContainer::cointCountText);
}

void CoinContainer::Start() {
    Coin::PickedUpEvent.Add(this, &CoinContainer::UpdateCountText);
}

void CoinContainer::OnDestroy() {
    Coin::PickedUpEvent.Remove(this, &CoinContainer::UpdateCountText);
}

void CoinContainer::UpdateCountText() {
    ++coinCount;
    Show();
}

void CoinContainer::BackCount() {
    coinCount = 0;
    Show();
}

void CoinContainer::Show() {
    if (cointCountText) cointCountText->text = std::to_string(coinCount);
}

}  // namespace trailtown
