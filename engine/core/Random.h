// Seedable random numbers shared by the game (one stream, like the engine's global generator).
#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Integers in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Floats in [min, max], both ends included.
    static float Range(float min, float max);
    // [0, 1], both ends included.
    static float Value();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static std::uint32_t NextUInt();
};

}  // namespace engine
