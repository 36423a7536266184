/*
 * Supplies the maths that pitches, decays, filters and noise rest on. Pow2 and FilterGain build on
 * Exp and Sine, and NoteHz on Pow2, so a change to either series alters the rendered samples
 * throughout.
 */
#include "tools/soundgen/Synth.h"

#include <cmath>

namespace soundgen {
namespace {

constexpr double TWO_PI = 6.283185307179586476925;
constexpr double LN2 = 0.693147180559945309417;
constexpr double INV_LN2 = 1.442695040888963407360;
// 12! down to 0!, for the series of Exp.
constexpr double FACTORIALS[] = {479001600.0, 39916800.0, 3628800.0, 362880.0, 40320.0, 5040.0, 720.0,
                                 120.0,       24.0,       6.0,       2.0,      1.0,     1.0};

}  // namespace

double Sine(double cycles) {
    double x = cycles - std::floor(cycles);
    if (x >= 0.5) x -= 1.0;
    // Fold onto [-1/4, 1/4], where the series below is accurate to ~1e-11.
    if (x > 0.25) {
        // Mirrors around the peak: the sine of 0.3 cycles equals that of 0.2.
        x = 0.5 - x;
    } else if (x < -0.25) {
        x = -0.5 - x;
    }
    const double t = x * TWO_PI;
    const double t2 = t * t;
    double p = -1.0 / 1307674368000.0;
    p = p * t2 + 1.0 / 6227020800.0;
    p = p * t2 - 1.0 / 39916800.0;
    p = p * t2 + 1.0 / 362880.0;
    p = p * t2 - 1.0 / 5040.0;
    p = p * t2 + 1.0 / 120.0;
    p = p * t2 - 1.0 / 6.0;
    p = p * t2 + 1.0;
    return p * t;
}

double Exp(double x) {
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    // Writes x as k * LN2 + r with r within about 0.35 of zero, where the short series suffices; x
    // = 1 gives k = 1, r = 0.307.
    const double k = std::floor(x * INV_LN2 + 0.5);
    const double r = x - k * LN2;
    double p = 1.0 / 6227020800.0;
    for (double f : FACTORIALS)
        p = p * r + 1.0 / f;
    return std::ldexp(p, static_cast<int>(k));
}

double Pow2(double x) {
    return Exp(x * LN2);
}

double NoteHz(double midiNote) {
    // Note 69 gives 440 Hz, and 12 more double it to 880.
    return 440.0 * Pow2((midiNote - 69.0) / 12.0);
}

double FilterGain(double hz) {
    const double half = hz / (2.0 * SAMPLE_RATE);
    // A quarter cycle turns sine into cosine, making this a tangent.
    return Sine(half) / Sine(half + 0.25);
}

double Random::Next() {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, which a double holds exactly.
    return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

double Random::Range(double low, double high) {
    return low + (Next() + 1.0) * 0.5 * (high - low);
}

}  // namespace soundgen
