// Sounds of things in the town: vehicles, paint, planks and bombs. Soft-edged, cartoon rather than real.
#include <vector>

#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

// Two buzzy tones a major third apart, like a small car's twin horn.
void AddHonk(Track& track, double start, double length) {
    std::vector<Partial> saw;
    // Harmonic n gets 0.8^(n-1) / n, so the first three are 1, 0.4 and about 0.213. The plain 1/n
    // series of a sawtooth would fall more slowly and sound harsher.
    double rolloff = 1.0;
    for (int n = 1; n <= 12; ++n, rolloff *= 0.8)
        saw.push_back({static_cast<double>(n), rolloff / n, 0});
    // Notes 69 and 73 are four semitones apart. Both start together and share the same partials,
    // so they blend into one chord.
    for (double note : {69.0, 73.0}) {
        AddTone(track,
                {.start = start,
                 .hz = NoteHz(note),
                 .gain = 0.5,
                 .envelope = {0.008, 0, 0.035, length},
                 .glideSemitones = -0.5,
                 .glideTime = 0.012},
                saw);
    }
}

// A plank struck once: a few inharmonic wood modes excited by a short click.
void AddKnock(Track& track, double start, double gain, double pitch, std::uint64_t seed) {
    // The first number of a partial multiplies the base frequency, so pitch moves all four modes
    // together: 1.06 turns 190 into 201.4 and keeps the ratios that make it sound like wood.
    AddTone(track, {.start = start, .hz = 190 * pitch, .gain = gain, .envelope = {0.0008, 0, 0.01, 0.3}},
            {{1, 1, 0.07}, {2.47, 0.6, 0.045}, {4.58, 0.35, 0.03}, {7.95, 0.18, 0.018}});
    // The click scales with the knock, so a softer strike keeps the same balance: a gain of 0.45
    // gives the noise 0.135.
    AddNoise(track, {.start = start,
                     .gain = 0.3 * gain,
                     .envelope = {0.0003, 0.004, 0.003, 0.012},
                     .mode = FilterMode::LowPass,
                     .fromHz = 3000,
                     .toHz = 3000,
                     .seed = seed});
}

}  // namespace

std::vector<double> RenderHorn() {
    Track track(0.6, false);
    AddHonk(track, 0.0, 0.16);
    // The first honk lasts 0.16, which leaves a gap of 0.07 before this longer one. It ends at
    // about 0.53, inside the track's 0.6.
    AddHonk(track, 0.23, 0.3);
    return FinishOneShot(track, 0.45);
}

// The splat is built from two noise bursts whose filters sweep downwards, a short low tone for
// body, and a few late droplets. The bursts have different seeds so that they are not copies of
// the same noise.
std::vector<double> RenderPaint() {
    Track track(0.55, false);
    AddNoise(track, {.gain = 1.0,
                     .envelope = {0.002, 0.09, 0.08, 0.4},
                     .mode = FilterMode::BandPass,
                     .q = 1.4,
                     .fromHz = 2600,
                     .toHz = 450,
                     .glideTime = 0.06,
                     .seed = 31});
    AddNoise(track, {.gain = 0.8,
                     .envelope = {0.003, 0.05, 0.04, 0.2},
                     .mode = FilterMode::LowPass,
                     .q = 0.8,
                     .fromHz = 900,
                     .toHz = 250,
                     .glideTime = 0.04,
                     .seed = 32});
    AddTone(track,
            {.hz = 110,
             .gain = 0.35,
             .envelope = {0.002, 0.05, 0.03, 0.18},
             .glideSemitones = 14,
             .glideTime = 0.03},
            {{1, 1, 0}});
    // Droplets landing after the splat: tiny rising bloops.
    constexpr double DROPS[][3] = {{0.13, 1300, 0.22}, {0.2, 1100, 0.16}, {0.29, 1500, 0.11}};
    // A row holds start, frequency and gain. The last drop starts at 0.29 and its envelope is 0.07
    // long, so it fits in the track's 0.55.
    for (const auto& d : DROPS) {
        AddTone(track,
                {.start = d[0],
                 .hz = d[1],
                 .gain = d[2],
                 .envelope = {0.001, 0.022, 0.015, 0.07},
                 .glideSemitones = -10,
                 .glideTime = 0.01},
                {{1, 1, 0}});
    }
    return FinishOneShot(track, 0.45);
}

std::vector<double> RenderBridge() {
    Track track(0.4, false);
    AddKnock(track, 0.0, 1.0, 1.0, 35);
    // The second strike is softer, slightly higher and has its own seed, so it sounds like the
    // plank settling rather than an echo of the first.
    AddKnock(track, 0.085, 0.45, 1.06, 36);
    return FinishOneShot(track, 0.45);
}

std::vector<double> RenderBlast() {
    Track track(1.2, false);
    // The boom: partials at 42, 84 and 126 Hz. No gain is given here, so the struct's default
    // applies.
    AddTone(track, {.hz = 42, .envelope = {0.003, 0.32, 0.15, 1.0}, .glideSemitones = 17, .glideTime = 0.09},
            {{1, 1, 0}, {2, 0.45, 0}, {3, 0.2, 0}});
    AddNoise(track, {.gain = 1.6,
                     .envelope = {0.004, 0.33, 0.2, 1.15},
                     .fromHz = 3200,
                     .toHz = 220,
                     .glideTime = 0.17,
                     .seed = 41});
    // The crack at the very start. Equal fromHz and toHz keep the filter still, so no glide time
    // is needed.
    AddNoise(track, {.gain = 0.5,
                     .envelope = {0.0005, 0.008, 0.006, 0.03},
                     .mode = FilterMode::BandPass,
                     .q = 0.8,
                     .fromHz = 3500,
                     .toHz = 3500,
                     .seed = 42});
    // A low rumble that comes in more slowly than the crack and whose envelope spans the whole 1.2
    // of the track.
    AddNoise(track,
             {.gain = 3.0, .envelope = {0.03, 0.5, 0.25, 1.2}, .fromHz = 160, .toHz = 160, .seed = 43});
    return FinishOneShot(track, 0.55);
}

}  // namespace soundgen
