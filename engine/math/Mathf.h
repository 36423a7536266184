// Scalar helpers with the engine's number rules (32-bit floats, banker's rounding).
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Stateless helpers for floats and angles, in which the wrapping functions build on each other.
// Repeat folds a value into a range, and PingPong and DeltaAngle fold with it before they mirror
// or shift the result.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float DEG2RAD = PI / 180.0f;
    static constexpr float RAD2DEG = 180.0f / PI;
    // The smallest normal float, not the gap between 1 and the next float.
    static constexpr float EPSILON = 1.17549435e-38f;

    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero. Reversed ends work: (10, 0, 5) gives 0.5.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static float Round(float v) { return std::nearbyint(v); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger value; the EPSILON term keeps it above zero near 0.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), EPSILON * 8.0f);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static float Repeat(float t, float length) {
        // Floor makes negatives wrap upwards: Repeat(-1, 3) is 2. The clamp catches rounding past
        // the ends.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // PingPong(5, 3) folds to 5 within 6, then gives 3 - 2 = 1.
        return length - std::fabs(t - length);
    }
    // Wraps an angle in degrees into [0, 360).
    static float WrapDegrees(float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0.0f) r += 360.0f;
        // Adding 360 to a tiny negative can round to exactly 360.
        if (r >= 360.0f) r -= 360.0f;
        return r;
    }
    // Shortest signed difference in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        // From 10 to 350 the fold gives 340, so the short way is -20.
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
};

}  // namespace engine
