// Deterministic maths for the clip generator: built on + - * / only (no libm transcendentals),
// so the same clips come out bit for bit with any compiler, libm or platform.
#pragma once

#include <cstdint>

namespace soundgen {

constexpr int SAMPLE_RATE = 44100;

// sin(2 * pi * cycles).
double Sine(double cycles);
double Exp(double x);
double Pow2(double x);
double NoteHz(double midiNote);
// tan(pi * hz / SAMPLE_RATE), the pre-warped gain of a digital filter.
double FilterGain(double hz);

// splitmix64: small, fast and identical everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    // Uniform in [-1, 1).
    double Next();
    double Range(double low, double high);

private:
    std::uint64_t state;
};

}  // namespace soundgen
