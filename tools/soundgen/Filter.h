// Filters for shaping noise and tones. State-variable form: stable while the cutoff moves every sample.
#pragma once

namespace soundgen {

enum class FilterMode { LowPass, BandPass, HighPass };

class StateVariableFilter {
public:
    StateVariableFilter(FilterMode mode, double q) : mode(mode), damping(1.0 / q) {}
    double Process(double input, double cutoffHz);

private:
    FilterMode mode;
    double damping;
    double s1 = 0, s2 = 0;
};

class OnePoleLowPass {
public:
    explicit OnePoleLowPass(double cutoffHz);
    double Process(double input) { return state += coefficient * (input - state); }

private:
    double coefficient;
    double state = 0;
};

}  // namespace soundgen
