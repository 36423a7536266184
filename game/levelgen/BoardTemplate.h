// A generated level's board template, in the form the level pipeline writes for a drawn level (see
// tools/levels/board.py), so the game builds it like any other board.
#pragma once

#include <string>

#include "game/levelgen/LevelGen.h"

namespace trailtown::levelgen {

// The board template's JSON for the level shown at levelIndex (0-based); its ids start "L<index>_".
std::string BoardTemplateJson(const GenLevel& level, int levelIndex);

}  // namespace trailtown::levelgen
