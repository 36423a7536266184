// Types shared across the board: crowd colours, movement states, route shapes and the scene tags.
#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/tween/Path.h"

namespace trailtown {

// The value doubles as the index of a figure's colour material.
enum class ColorType { Blue = 0, Red = 1, Orange = 2, Pink = 3, Green = 4 };
inline constexpr int COLOR_TYPE_COUNT = 5;

enum class State { OnStart = 0, Moving = 1, OnEnd = 2 };

// Route shapes of cars and the bulldozer; the tween library's own path types have the same values.
using PathType = engine::PathType;

// The member name, as the log lines print it; an undefined value prints as its number.
std::string ColorTypeName(ColorType color);
// The colour's main shade as the cars' bodies and the crowds show it; white for an undefined value.
engine::Color MainColorOf(ColorType color);

// Tags that input and contact handlers compare, character for character.
namespace tags {
inline constexpr const char* CAR = "Car";
inline constexpr const char* BULLDOZER = "Bulldozer";
inline constexpr const char* PLANE = "Plane";
inline constexpr const char* BASE = "Base";
inline constexpr const char* PARKING = "Parking";
inline constexpr const char* PAINT = "Paint";
inline constexpr const char* TILE_BTN = "TileBTN";
inline constexpr const char* OBSTICLE = "Obsticle";
inline constexpr const char* BOMB = "Bomb";
inline constexpr const char* FINISH = "Finish";
inline constexpr const char* VEHICLE = "Vehicle";
}  // namespace tags

}  // namespace trailtown
