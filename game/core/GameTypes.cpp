/*
 * Maps crowd colours to log names and main shades. Both switches have no default and fall through
 * to a fallback after them, so a new colour needs a case in each.
 */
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
    // Reached by a value outside the enum: 7 cast to ColorType gives "7".
    return std::to_string(static_cast<int>(color));
}

engine::Color MainColorOf(ColorType color) {
    switch (color) {
        case ColorType::Blue:
            return engine::Color::FromHex(0x2F80ED);
        case ColorType::Red:
            return engine::Color::FromHex(0xEB5757);
        case ColorType::Orange:
            return engine::Color::FromHex(0xF2994A);
        case ColorType::Pink:
            return engine::Color::FromHex(0xE86FB5);
        case ColorType::Green:
            return engine::Color::FromHex(0x27AE60);
    }
    return engine::Color::White();
}

}  // namespace trailtown
