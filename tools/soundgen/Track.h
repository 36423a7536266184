// A mono buffer that sounds are mixed into, plus whole-buffer finishing steps.
#pragma once

#include <vector>

namespace soundgen {

int Frames(double seconds);

class Track {
public:
    // A looping track wraps whatever runs past its end round to its start, so tails join the loop.
    Track(double seconds, bool loops);

    int Size() const { return static_cast<int>(samples.size()); }
    bool Loops() const { return loops; }
    void Add(int index, double value);
    double& operator[](int index) { return samples[index]; }
    std::vector<double>& Samples() { return samples; }

private:
    std::vector<double> samples;
    bool loops;
};

struct Levels {
    double peak = 0;
    double rms = 0;
};

Levels Measure(const std::vector<double>& samples, int begin, int end);
void Normalize(std::vector<double>& samples, double peak);
// Smooth ramps at both ends so a one-shot neither starts nor stops with a click.
void FadeEdges(std::vector<double>& samples, double inSeconds, double outSeconds);
// Turns a loop so it starts on the quietest zero crossing after `near`: a first play from silence starts
// clean.
void RotateToZeroCrossing(std::vector<double>& samples, int near);
// Normalizes to `peak` and fades the edges: the common last step of every one-shot clip.
std::vector<double> FinishOneShot(Track& track, double peak);

}  // namespace soundgen
