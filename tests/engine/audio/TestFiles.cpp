/*
 * Makes scratch directories with generated WAVs in them, and overrides environment variables for
 * the life of an object. Both classes undo their work in the destructor, so a test that leaves
 * early through a failed ASSERT still cleans up.
 */
#include "tests/engine/audio/TestFiles.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

#include <unistd.h>

#include "tools/soundgen/Wav.h"

namespace audio_test {
namespace {

// Together with the process id this keeps directories apart, both within one run and between test
// processes running side by side.
int counter = 0;

}  // namespace

TempDir::TempDir()
    : path(std::filesystem::temp_directory_path() /
           ("trailtown_audio_" + std::to_string(getpid()) + "_" + std::to_string(counter++))) {
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::string TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string file = File(name);
    // The stream is a temporary, so the file is closed before its path is returned. A folder
    // inside the name must already exist.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string TempDir::WriteTone(const std::string& name, double seconds, double amplitude, int rate,
                               int channels) const {
    const auto frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<double> samples;
    for (size_t i = 0; i < frames; ++i) {
        // At 22050 Hz a cycle has only 50 samples, so the peak falls between two of them and the
        // highest is about 0.998 of the amplitude.
        const double s = amplitude * std::sin(2.0 * std::numbers::pi * 441.0 * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c)
            samples.push_back(s);
    }
    return Write(name, soundgen::EncodeWav(samples, channels, rate));
}

std::string TempDir::WriteBurst(const std::string& name, double burstSeconds, double totalSeconds) const {
    std::vector<double> samples(static_cast<size_t>(std::lround(totalSeconds * 44100)), 0.0);
    const auto burst = static_cast<size_t>(std::lround(burstSeconds * 44100));
    for (size_t i = 0; i < burst && i < samples.size(); ++i) {
        samples[i] = 0.5 * std::sin(2.0 * std::numbers::pi * 441.0 * static_cast<double>(i) / 44100);
    }
    return Write(name, soundgen::EncodeWav(samples));
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name(name) {
    // The old value is copied, as setenv may invalidate getenv's pointer. A variable that was
    // unset is kept distinct from an empty one, so the destructor can unset it again.
    if (const char* old = std::getenv(name)) previous = old;
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    if (previous) {
        setenv(name.c_str(), previous->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

}  // namespace audio_test
