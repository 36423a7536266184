// Colours written as text in data files: "#RRGGBB" or "#RRGGBBAA".
#pragma once

#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
