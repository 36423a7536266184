// Scratch files for the audio tests: WAVs written on the fly, and environment overrides undone afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace audio_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    // A 441 Hz sine (exactly 100 samples a cycle at 44.1 kHz, so its peak is `amplitude`).
    std::string WriteTone(const std::string& name, double seconds, double amplitude, int rate = 44100,
                          int channels = 1) const;
    // A short loud tone, then silence.
    std::string WriteBurst(const std::string& name, double burstSeconds, double totalSeconds) const;

private:
    std::filesystem::path path;
};

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};

}  // namespace audio_test
