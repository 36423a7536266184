// Reads the level on the board from the live scene: the spawned crowds with their paint points and
// parkings, cars with their routes and finishes, the bulldozer, bridge buttons with their tiles,
// obstacles and bombs. Call once the level has spawned and its crowds have started.
#pragma once

#include "engine/math/Quaternion.h"
#include "game/autoplay/BoardModel.h"

namespace trailtown::autoplay {

// Yaw (radians) of a rotation's forward axis about +y.
float YawOf(const engine::Quaternion& rotation);

// Empty crowds and a problem when there is no spawned level to read.
Board ReadBoard();

}  // namespace trailtown::autoplay
