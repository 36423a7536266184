/*
 * Draws random numbers from one shared 128-bit state. InitState fills it from a seed and NextUInt
 * steps it; the other methods draw through NextUInt, so each draw shifts what later callers
 * receive.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

// xorshift128: small, fast, and reproducible across platforms for a given seed.
struct State {
    std::uint32_t s[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

State& GlobalState() {
    static State state;
    return state;
}

// Advances x in place, so successive calls with the same variable give different words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    State& st = GlobalState();
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    st.s[0] = static_cast<std::uint32_t>(a);
    st.s[1] = static_cast<std::uint32_t>(a >> 32);
    st.s[2] = static_cast<std::uint32_t>(b);
    st.s[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would only ever produce zeros, since shifts and xors cannot leave it.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

std::uint32_t Random::NextUInt() {
    std::uint32_t* s = GlobalState().s;
    std::uint32_t t = s[3];
    std::uint32_t u = s[0];
    s[3] = s[2];
    s[2] = s[1];
    s[1] = u;
    t ^= t << 11;
    t ^= t >> 8;
    s[0] = t ^ u ^ (u >> 19);
    return s[0];
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow int. Range(-2, 3) has span 5; a draw of 13
    // leaves 3 and returns 1.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::Value() {
    // The divisor is the largest draw, so 1 can be reached.
    return static_cast<float>(NextUInt() / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vector3 Random::InsideUnitSphere() {
    // Retries until a point of the cube falls inside the sphere, so the number of draws varies.
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v = InsideUnitSphere();
        // Points within about 0.001 of the centre are redrawn, as they give no dependable
        // direction.
        if (v.SqrMagnitude() > 1e-6f) return v.Normalized();
    }
}

}  // namespace engine
