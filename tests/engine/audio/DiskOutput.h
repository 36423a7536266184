// Opens the audio device on SDL's disk driver and reads back what the mixer wrote. The driver writes at
// roughly real-time pace; waits are bounded by how much output has appeared, never by speed.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "tests/engine/audio/TestFiles.h"

namespace audio_test {

class DiskOutput {
public:
    DiskOutput();
    ~DiskOutput();

    // Output mixed before a change can still reach the file after it: the mixer works a buffer ahead,
    // and the file is written through stdio. Measure from this many frames after the change.
    static constexpr std::size_t LATENCY = 44100 * 15 / 100;

    bool Open();
    engine::AudioDevice& Device() { return device; }
    engine::AudioMixer& Mixer() { return device.Mixer(); }

    std::size_t Frames() const;
    // False when the driver stalls for far longer than any real slowness would explain.
    bool WaitUntil(std::size_t frames) const;
    bool WaitFor(double seconds) const { return WaitUntil(Frames() + Seconds(seconds)); }
    // Largest absolute sample over all channels in frames [from, to).
    int Peak(std::size_t from, std::size_t to) const;
    // Number of separate loud stretches in [from, to), split by at least `gapSeconds` of silence.
    int Bursts(std::size_t from, std::size_t to, double gapSeconds) const;
    std::size_t Seconds(double seconds) const;

private:
    TempDir dir;
    std::string file;
    std::unique_ptr<ScopedEnv> driverEnv;
    std::unique_ptr<ScopedEnv> fileEnv;
    engine::AudioDevice device;
};

// Output level over `seconds`, measured from LATENCY after now so earlier changes have landed.
inline int LevelAfterChange(DiskOutput& out, double seconds) {
    const std::size_t from = out.Frames() + DiskOutput::LATENCY;
    const std::size_t to = from + out.Seconds(seconds);
    if (!out.WaitUntil(to)) return -1;
    return out.Peak(from, to);
}

}  // namespace audio_test
