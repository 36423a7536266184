#include "game/core/GameTypes.h"

namespace trailtown {

std::string ColorTypeName(ColorType color) {
    switch (color) {
        case ColorType::Blue:
            return "Blue";
        case ColorType::Red:
            return "Red";
        case ColorType::Orange:
            return "Orange";
        case ColorType::Pink:
            return "Pink";
        case ColorType::Green:
            return "Green";
    }
    return std::to_string(static_cast<int>(color));
}

}  // namespace trailtown
