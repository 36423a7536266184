// Helpers of the economy tests: stored lives set up before the scene loads, and taps on interface objects.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/support/GameTestSupport.h"

namespace gametest {

inline engine::Vector2 CentreOf(engine::GameObject* go) {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(go->transform);
    EXPECT_NE(rect, nullptr) << go->name;
    return rect ? rect->ScreenRect().Center() : engine::Vector2{};
}

// Lives as a previous session left them, with the recovery started just now.
inline void StoreLivesNow(const engine::ManualWallClock& clock, int lives) {
    engine::PlayerPrefs::SetInt("Lives", lives);
    engine::PlayerPrefs::SetString("LivesRecoveryTime", std::to_string(clock.NowTicks()));
}

}  // namespace gametest
