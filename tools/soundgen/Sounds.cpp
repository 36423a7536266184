/*
 * Mixes tones and noise into a track by addition, so sounds may overlap freely. AddTone computes
 * one envelope shape and one phase curve and shares them among the partials; AddNoise sends seeded
 * random samples through a filter with a gliding cutoff. Both convert seconds to frames first and
 * leave out-of-range frames to Track::Add.
 */
#include "tools/soundgen/Sounds.h"

#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

double SmoothStep(double x) {
    return x * x * (3.0 - 2.0 * x);
}

// Attack and release shape; the exponential decay is applied per partial.
std::vector<double> Shape(const Envelope& envelope, int frames) {
    std::vector<double> shape(static_cast<size_t>(frames));
    const int attack = Frames(envelope.attack);
    const int release = Frames(envelope.release);
    for (int i = 0; i < frames; ++i) {
        // A zero attack or release gives zero frames, so its test below fails and nothing divides
        // by zero. Where the two ramps overlap they multiply.
        double s = 1.0;
        if (i < attack) s *= SmoothStep(static_cast<double>(i) / attack);
        const int left = frames - 1 - i;
        if (left < release) s *= SmoothStep(static_cast<double>(left) / release);
        shape[static_cast<size_t>(i)] = s;
    }
    return shape;
}

// Per-frame factor that brings a level down to 1/e after `decay` seconds; a decay of 0 returns
// 1.0, which holds the level.
double DecayStep(double decay) {
    return decay > 0 ? Exp(-1.0 / (decay * SAMPLE_RATE)) : 1.0;
}

// Phase of the fundamental in cycles, one entry per frame, following glide, vibrato and drift.
std::vector<double> Phases(const Tone& tone, int frames) {
    std::vector<double> phase(static_cast<size_t>(frames));
    const double glideStep = tone.glideSemitones != 0 ? Exp(-1.0 / (tone.glideTime * SAMPLE_RATE)) : 0.0;
    double glide = tone.glideSemitones;
    double cycles = 0;
    const double length = tone.envelope.length;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double semitones = glide;
        if (tone.vibratoHz > 0 && t > tone.vibratoDelay) {
            // Vibrato swells in over 0.2 s: 0.1 s after the delay it has half its depth.
            const double depth = t - tone.vibratoDelay < 0.2 ? (t - tone.vibratoDelay) / 0.2 : 1.0;
            semitones += tone.vibratoSemitones * depth * Sine(tone.vibratoHz * (t - tone.vibratoDelay));
        }
        if (tone.driftSemitones != 0 && t > tone.driftStart && length > tone.driftStart) {
            semitones += tone.driftSemitones * (t - tone.driftStart) / (length - tone.driftStart);
        }
        // Summing cycles frame by frame keeps the wave continuous while the pitch moves; computing
        // hz * t from a changing hz would make the phase jump.
        phase[static_cast<size_t>(i)] = cycles;
        const double hz = semitones != 0 ? tone.hz * Pow2(semitones / 12.0) : tone.hz;
        cycles += hz / SAMPLE_RATE;
        glide *= glideStep;
    }
    return phase;
}

}  // namespace

void AddTone(Track& track, const Tone& tone, std::span<const Partial> partials) {
    const int frames = Frames(tone.envelope.length);
    const int start = Frames(tone.start);
    const std::vector<double> shape = Shape(tone.envelope, frames);
    const std::vector<double> phase = Phases(tone, frames);
    for (const Partial& p : partials) {
        // Partials near Nyquist would alias into harsh low tones.
        if (tone.hz * p.ratio > SAMPLE_RATE * 0.4) continue;
        // Multiplying two exponential decays adds their rates: 0.28 s and 0.18 s combine to about
        // 0.11 s. If either is 0, the sum is simply the other one.
        const double step = DecayStep(tone.envelope.decay > 0 && p.decay > 0
                                          ? 1.0 / (1.0 / tone.envelope.decay + 1.0 / p.decay)
                                          : tone.envelope.decay + p.decay);
        double level = tone.gain * p.gain;
        for (int i = 0; i < frames; ++i) {
            const size_t k = static_cast<size_t>(i);
            // Scaling the shared phase by the ratio keeps partials in step through glides and
            // vibrato.
            track.Add(start + i, level * shape[k] * Sine(p.ratio * phase[k]));
            level *= step;
        }
    }
}

void AddNoise(Track& track, const Noise& noise) {
    const int frames = Frames(noise.envelope.length);
    const int start = Frames(noise.start);
    const std::vector<double> shape = Shape(noise.envelope, frames);
    const double step = DecayStep(noise.envelope.decay);
    const double glideStep = Exp(-1.0 / (noise.glideTime * SAMPLE_RATE));
    Random random(noise.seed);
    StateVariableFilter filter(noise.mode, noise.q);
    double level = noise.gain;
    // Only the distance to `toHz` decays, so the cutoff approaches that value from either side
    // without passing it.
    double offset = noise.fromHz - noise.toHz;
    for (int i = 0; i < frames; ++i) {
        const double filtered = filter.Process(random.Next(), noise.toHz + offset);
        track.Add(start + i, level * shape[static_cast<size_t>(i)] * filtered);
        level *= step;
        offset *= glideStep;
    }
}

}  // namespace soundgen
