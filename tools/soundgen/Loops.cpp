// Looping ambience. Every rate divides the loop length a whole number of times, and filters run
// round the loop twice, so the end flows straight into the start.
#include <iterator>
#include <utility>
#include <vector>

#include "tools/soundgen/Recipes.h"
#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {

// Harmonic levels of the hum; the fundamental is kept low since small speakers cannot play it.
constexpr double HARMONICS[] = {0.5, 1.0, 0.8, 0.65, 0.45, 0.35, 0.25, 0.18, 0.12, 0.08, 0.05, 0.03};

}  // namespace

std::vector<double> RenderEngine() {
    constexpr double LENGTH = 2.0;
    constexpr double FUNDAMENTAL = 60.0;
    constexpr double FIRING = 30.0;
    Track track(LENGTH, true);
    double phases[std::size(HARMONICS)];
    Random random(51);
    for (double& p : phases)
        p = random.Next();

    std::vector<double> noise(static_cast<size_t>(track.Size()));
    for (double& n : noise)
        n = random.Next();
    StateVariableFilter filter(FilterMode::LowPass, 0.7);
    std::vector<double> rumble(noise.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < noise.size(); ++i)
            rumble[i] = filter.Process(noise[i], 450);
    }

    for (int i = 0; i < track.Size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        double hum = 0;
        for (size_t n = 0; n < std::size(HARMONICS); ++n) {
            hum += HARMONICS[n] * Sine(static_cast<double>(n + 1) * FUNDAMENTAL * t + phases[n]);
        }
        const double putt = 0.72 + 0.28 * Sine(FIRING * t);
        const double breathe = 1.0 + 0.05 * Sine(t / LENGTH);
        track[i] = (hum + 1.2 * rumble[static_cast<size_t>(i)]) * putt * breathe;
    }
    std::vector<double> samples = std::move(track.Samples());
    Normalize(samples, 0.35);
    RotateToZeroCrossing(samples, 0);
    return samples;
}

std::vector<double> RenderFootsteps() {
    Track track(1.6, true);
    Random random(61);
    for (int step = 0; step < 4; ++step) {
        // Steps sit mid-loop, so the loop point falls in the quiet between two of them.
        const double start = 0.2 + 0.4 * step + random.Range(-0.008, 0.008);
        // Alternate feet land a little differently.
        const double gain = (step % 2 ? 0.8 : 1.0) * random.Range(0.9, 1.0);
        const double pitch = random.Range(0.95, 1.05);
        const auto seed = static_cast<std::uint64_t>(step);
        AddTone(track,
                {.start = start,
                 .hz = 95 * pitch,
                 .gain = 0.5 * gain,
                 .envelope = {0.002, 0.035, 0.02, 0.15},
                 .glideSemitones = 9,
                 .glideTime = 0.015},
                {{1, 1, 0}, {2, 0.3, 0.02}});
        AddNoise(track, {.start = start,
                         .gain = gain,
                         .envelope = {0.003, 0.028, 0.02, 0.12},
                         .mode = FilterMode::BandPass,
                         .q = 1.1,
                         .fromHz = 1800 * pitch,
                         .toHz = 900 * pitch,
                         .glideTime = 0.03,
                         .seed = 62 + seed});
        AddNoise(track, {.start = start,
                         .gain = 0.25 * gain,
                         .envelope = {0.0005, 0.006, 0.004, 0.02},
                         .mode = FilterMode::HighPass,
                         .fromHz = 3500,
                         .toHz = 3500,
                         .seed = 72 + seed});
    }
    std::vector<double> samples = std::move(track.Samples());
    Normalize(samples, 0.4);
    return samples;
}

}  // namespace soundgen
