// Where a player would tap to press an interface button: its centre, but only while it shows, takes
// presses and is the top thing under that point.
#pragma once

#include <optional>

#include "engine/math/Vector.h"

namespace engine::ui {
class Button;
}

namespace trailtown::autoplay {

// The button's centre in screen pixels; none while it cannot be pressed there.
std::optional<engine::Vector2> TapPoint(const engine::ui::Button* button);

}  // namespace trailtown::autoplay
