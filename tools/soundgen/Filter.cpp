/*
 * Splits a signal by frequency, one sample per call. Process works out its coefficients afresh
 * from the cutoff, while s1 and s2 carry the past signal, so samples must come in order and
 * separate sounds need separate filters.
 */
#include "tools/soundgen/Filter.h"

#include "tools/soundgen/Synth.h"

namespace soundgen {

double StateVariableFilter::Process(double input, double cutoffHz) {
    // Caps the cutoff at 19845 Hz, short of the 22050 Hz where the tangent in FilterGain blows up.
    const double limit = SAMPLE_RATE * 0.45;
    const double g = FilterGain(cutoffHz < 10.0 ? 10.0 : (cutoffHz > limit ? limit : cutoffHz));
    const double a1 = 1.0 / (1.0 + g * (g + damping));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - s2;
    const double band = a1 * s1 + a2 * v3;
    const double low = s2 + a2 * s1 + a3 * v3;
    s1 = 2.0 * band - s1;
    s2 = 2.0 * low - s2;
    switch (mode) {
        case FilterMode::LowPass:
            return low;
        case FilterMode::BandPass:
            return damping * band;  // unity gain at the centre
        default:
            return input - damping * band - low;
    }
}

OnePoleLowPass::OnePoleLowPass(double cutoffHz)
    : coefficient(1.0 - Exp(-2.0 * 3.14159265358979323846 * cutoffHz / SAMPLE_RATE)) {}

}  // namespace soundgen
