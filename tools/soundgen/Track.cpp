/*
 * Collects sounds in one buffer and finishes the result. Add wraps or drops frames beyond the ends
 * according to the loop flag; once mixing is done, the samples are moved out and normalized, then
 * one-shots get faded edges, while a loop can be rotated to a clean starting point instead.
 */
#include "tools/soundgen/Track.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/soundgen/Synth.h"

namespace soundgen {

int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * SAMPLE_RATE));
}

Track::Track(double seconds, bool loops) : samples(static_cast<size_t>(Frames(seconds)), 0.0), loops(loops) {}

void Track::Add(int index, double value) {
    const int size = Size();
    if (loops) {
        // The remainder keeps the sign of the index, hence the correction: with size 100, -3 stays
        // -3 and then becomes 97.
        index %= size;
        if (index < 0) index += size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples[static_cast<size_t>(index)] += value;
}

Levels Measure(const std::vector<double>& samples, int begin, int end) {
    Levels levels;
    begin = std::max(begin, 0);
    end = std::min(end, static_cast<int>(samples.size()));
    // An empty range reports zero levels, which also avoids dividing by zero below.
    if (end <= begin) return levels;
    double sum = 0;
    for (int i = begin; i < end; ++i) {
        const double s = samples[static_cast<size_t>(i)];
        levels.peak = std::max(levels.peak, std::fabs(s));
        sum += s * s;
    }
    levels.rms = std::sqrt(sum / (end - begin));
    return levels;
}

void Normalize(std::vector<double>& samples, double peak) {
    const double current = Measure(samples, 0, static_cast<int>(samples.size())).peak;
    // Silence has no peak to scale from, so it is left as it is.
    if (current <= 0) return;
    const double gain = peak / current;
    for (double& s : samples)
        s *= gain;
}

namespace {

double SmoothStep(double x) {
    return x * x * (3.0 - 2.0 * x);
}

}  // namespace

void FadeEdges(std::vector<double>& samples, double inSeconds, double outSeconds) {
    const int size = static_cast<int>(samples.size());
    const int in = std::min(Frames(inSeconds), size);
    const int out = std::min(Frames(outSeconds), size);
    // The ramp starts at exactly 0, so the first sample becomes silent; the loop below does the
    // same from the last sample inwards.
    for (int i = 0; i < in; ++i)
        samples[static_cast<size_t>(i)] *= SmoothStep(static_cast<double>(i) / in);
    for (int i = 0; i < out; ++i) {
        samples[static_cast<size_t>(size - 1 - i)] *= SmoothStep(static_cast<double>(i) / out);
    }
}

void RotateToZeroCrossing(std::vector<double>& samples, int near) {
    const int size = static_cast<int>(samples.size());
    if (size < 2) return;
    // Looks at no more than 20 ms, or 882 frames, from `near`. If the sign never changes there,
    // the loop starts at `near` itself.
    const int window = std::min(size, Frames(0.02));
    int best = near % size;
    double bestLevel = 1e9;
    for (int k = 0; k < window; ++k) {
        const int i = (near + k) % size;
        const double a = samples[static_cast<size_t>(i)];
        // The previous sample is taken round the end, so index 0 is compared with the last one.
        const double b = samples[static_cast<size_t>((i + size - 1) % size)];
        if ((a >= 0) == (b >= 0)) continue;
        const double level = std::fabs(a) + std::fabs(b);
        if (level < bestLevel) {
            bestLevel = level;
            // Starts on whichever side of the crossing is closer to zero: 0.02 after -0.05 picks
            // the 0.02.
            best = std::fabs(a) <= std::fabs(b) ? i : (i + size - 1) % size;
        }
    }
    std::rotate(samples.begin(), samples.begin() + best, samples.end());
}

std::vector<double> FinishOneShot(Track& track, double peak) {
    // The track gives up its buffer here, so mix everything in beforehand.
    std::vector<double> samples = std::move(track.Samples());
    Normalize(samples, peak);
    FadeEdges(samples, 0.001, 0.01);
    return samples;
}

}  // namespace soundgen
