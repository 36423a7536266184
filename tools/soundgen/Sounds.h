// Building blocks every clip is made of: pitched tones built from partials, and filtered noise.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "tools/soundgen/Filter.h"
#include "tools/soundgen/Track.h"

namespace soundgen {

// One sine component of a tone: frequency ratio to the fundamental, gain, and decay time
// constant in seconds (0 holds the level).
struct Partial {
    double ratio = 1;
    double gain = 1;
    double decay = 0;
};

// Smooth attack, optional exponential decay, smooth release at the end of `length`.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double release = 0.02;
    double length = 0.5;
};

struct Tone {
    double start = 0;
    double hz = 440;
    double gain = 1;
    Envelope envelope;
    // Starts this many semitones off and glides exponentially onto `hz` (time constant `glideTime`).
    double glideSemitones = 0;
    double glideTime = 0.02;
    double vibratoHz = 0;
    double vibratoSemitones = 0;
    double vibratoDelay = 0;
    // Linear pitch drift from `driftStart` seconds to the end of the tone.
    double driftSemitones = 0;
    double driftStart = 0;
};

void AddTone(Track& track, const Tone& tone, std::span<const Partial> partials);
inline void AddTone(Track& track, const Tone& tone, std::initializer_list<Partial> partials) {
    AddTone(track, tone, std::span<const Partial>(partials.begin(), partials.size()));
}

struct Noise {
    double start = 0;
    double gain = 1;
    Envelope envelope;
    FilterMode mode = FilterMode::LowPass;
    double q = 0.7;
    // The cutoff glides exponentially from `fromHz` towards `toHz` (time constant `glideTime`).
    double fromHz = 1000;
    double toHz = 1000;
    double glideTime = 0.05;
    std::uint64_t seed = 1;
};

void AddNoise(Track& track, const Noise& noise);

}  // namespace soundgen
