/*
 * Runs the audio device against SDL's disk driver and measures the raw 16-bit samples it leaves in
 * a scratch file. Open comes first; after it the file's size serves as the clock, since Frames
 * turns bytes into frames and WaitUntil polls that count. Peak and Bursts reread a frame range
 * from the file, so a caller waits for the end of the range before measuring it.
 */
#include "tests/engine/audio/DiskOutput.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace audio_test {
namespace {

constexpr int SILENCE = 0;
constexpr auto STALL_LIMIT = std::chrono::seconds(30);

}  // namespace

DiskOutput::DiskOutput() : file(dir.File("mix.raw")) {}

DiskOutput::~DiskOutput() {
    device.Close();
}

bool DiskOutput::Open() {
    // SDL looks these variables up while the audio driver starts, so both are set before the
    // device opens.
    driverEnv = std::make_unique<ScopedEnv>("SDL_AUDIODRIVER", "disk");
    fileEnv = std::make_unique<ScopedEnv>("SDL_DISKAUDIOFILE", file.c_str());
    engine::AudioDeviceOptions options;
    options.bufferFrames = 512;
    return device.Open(options) && device.Driver() == "disk" && device.Channels() > 0;
}

std::size_t DiskOutput::Seconds(double seconds) const {
    return static_cast<std::size_t>(seconds * (device.Frequency() > 0 ? device.Frequency() : 44100));
}

std::size_t DiskOutput::Frames() const {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec || device.Channels() <= 0) return 0;
    return static_cast<std::size_t>(bytes) / (2 * static_cast<std::size_t>(device.Channels()));
}

bool DiskOutput::WaitUntil(std::size_t frames) const {
    const auto deadline = std::chrono::steady_clock::now() + STALL_LIMIT;
    while (Frames() < frames) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

namespace {

std::vector<std::int16_t> ReadFrames(const std::string& file, int channels, std::size_t from,
                                     std::size_t to) {
    std::vector<std::int16_t> samples;
    if (to <= from) return samples;
    samples.resize((to - from) * static_cast<std::size_t>(channels));
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from * static_cast<std::size_t>(channels) * 2));
    // The device mixes in the machine's byte order (AUDIO_S16SYS).
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    // A range not yet written, or a missing file, gives fewer samples or none, and Peak then
    // reports 0 just as for silence.
    samples.resize(static_cast<std::size_t>(in.gcount()) / 2);
    return samples;
}

}  // namespace

int DiskOutput::Peak(std::size_t from, std::size_t to) const {
    int peak = SILENCE;
    for (std::int16_t s : ReadFrames(file, device.Channels(), from, to))
        peak = std::max(peak, std::abs(int{s}));
    return peak;
}

int DiskOutput::Bursts(std::size_t from, std::size_t to, double gapSeconds) const {
    const std::vector<std::int16_t> samples = ReadFrames(file, device.Channels(), from, to);
    const std::size_t gap = Seconds(gapSeconds) * static_cast<std::size_t>(device.Channels());
    int bursts = 0;
    // Starting at a full gap lets the first loud sample open a burst. Zeros are counted per
    // interleaved sample: 0.5 s of stereo at 44100 Hz is a gap of 44100, so the lone zeros where a
    // sine crosses split nothing.
    std::size_t quiet = gap;
    for (std::int16_t s : samples) {
        if (s == SILENCE) {
            ++quiet;
            continue;
        }
        if (quiet >= gap) ++bursts;
        quiet = 0;
    }
    return bursts;
}

}  // namespace audio_test
