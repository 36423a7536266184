// A sound loaded from a WAV or Ogg Vorbis file, shared by every voice that plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // The largest file read; the music is about 2 MB as WAV.
    static constexpr std::size_t MAX_FILE_BYTES = 32 * 1024 * 1024;

    // Null, with a logged error, when the file is missing or not a usable WAV or Ogg Vorbis. Works with no
    // device open; the samples are converted for the device when one is (or when it next opens).
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return path; }
    // Seconds at the file's own rate.
    double Length() const { return length; }

private:
    friend class AudioMixer;
    AudioClip(std::string path, double length) : path(std::move(path)), length(length) {}
    // Samples in the open device's format; null when no device is open or conversion fails.
    Mix_Chunk* Chunk();
    bool Convert(const std::string& bytes);

    std::string path;
    double length;
    Mix_Chunk* chunk = nullptr;
    std::uint64_t chunkSession = 0;
};

}  // namespace engine
