#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/audio/MixerLibrary.h"
#include "engine/audio/MixerSession.h"
#include "engine/audio/OggHeader.h"
#include "engine/audio/WavHeader.h"
#include "engine/core/BoundedRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

bool ReadFile(const std::string& path, std::string& bytes) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Error("audio: cannot load clip " + path + ": no such file");
        return false;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("audio: cannot load clip " + path + ": not a readable file");
        return false;
    }
    std::string tooLarge;
    switch (ReadFileBounded(path, AudioClip::MAX_FILE_BYTES, bytes, &tooLarge)) {
        case ReadOutcome::Ok:
            break;
        case ReadOutcome::CannotOpen:
            Log::Error("audio: cannot load clip " + path + ": not a readable file");
            return false;
        case ReadOutcome::ReadError:
            Log::Error("audio: cannot load clip " + path + ": read error");
            return false;
        case ReadOutcome::TooLarge:
            Log::Error("audio: cannot load clip " + tooLarge);
            return false;
    }
    if (bytes.empty()) {
        Log::Error("audio: cannot load clip " + path + ": the file is empty");
        return false;
    }
    return true;
}

SDL_RWops* Reader(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Seconds of sound in a WAV, or a negative value with a logged error.
double WavLength(const std::string& path, const std::string& bytes) {
    SDL_AudioSpec layout;
    Uint8* buffer = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV_RW(Reader(bytes), 1, &layout, &buffer, &size)) {
        Log::Error("audio: cannot load clip " + path + ": not a usable WAV (" + SDL_GetError() + ")");
        return -1;
    }
    SDL_FreeWAV(buffer);
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(layout.format) / 8 * layout.channels;
    const Uint32 frames = frameBytes > 0 ? size / frameBytes : 0;
    // An empty chunk would spin SDL_mixer forever when looped.
    if (frames == 0 || layout.freq <= 0) {
        Log::Error("audio: cannot load clip " + path + ": it holds no samples");
        return -1;
    }
    return static_cast<double>(frames) / layout.freq;
}

// The length from the first bytes of a plain WAV; nothing when the file needs a full look.
std::optional<double> HeaderSeconds(const std::string& path) {
    constexpr std::size_t HEAD = 4096;  // fmt and data headers, past any small chunks before them
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream file(path, std::ios::binary);
    // Too large a file is left to the full read, which refuses it.
    if (ec || size > AudioClip::MAX_FILE_BYTES || !file) return std::nullopt;
    std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(size, HEAD)), '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (!file) return std::nullopt;
    return audio_internal::PlainWavSeconds(head, size);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    // With no device open only the length is wanted: a plain WAV's headers give it, and the samples
    // (megabytes for the music) are read when a device opens. Decoding every clip in full for its
    // length was a third of loading the GamePlay scene.
    if (audio_internal::CurrentSession() == 0) {
        if (auto seconds = HeaderSeconds(path))
            return std::shared_ptr<AudioClip>(new AudioClip(path, *seconds));
    }
    std::string bytes;
    if (!ReadFile(path, bytes)) return nullptr;
    auto known = audio_internal::PlainWavSeconds(bytes, bytes.size());
    if (!known) known = audio_internal::OggVorbisSeconds(bytes);
    const double length = known ? *known : WavLength(path, bytes);
    if (length < 0) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip(path, length));
    if (audio_internal::CurrentSession() != 0 && !clip->Convert(bytes)) return nullptr;
    return clip;
}

AudioClip::~AudioClip() {
    if (chunk) audio_internal::Mix().freeChunk(chunk);
}

bool AudioClip::Convert(const std::string& bytes) {
    chunk = audio_internal::Mix().loadWavRw(Reader(bytes), 1);
    if (chunk && chunk->alen == 0) {
        audio_internal::Mix().freeChunk(chunk);
        chunk = nullptr;
        SDL_SetError("no samples left after conversion");
    }
    // Also remembered on failure, so a broken clip logs once per device opening, not on every play.
    chunkSession = audio_internal::CurrentSession();
    if (!chunk) Log::Error("audio: cannot prepare clip " + path + " for the device: " + SDL_GetError());
    return chunk != nullptr;
}

Mix_Chunk* AudioClip::Chunk() {
    const std::uint64_t session = audio_internal::CurrentSession();
    if (session == 0) return nullptr;
    if (chunkSession == session) return chunk;
    // Loaded before this device opened: convert now (reads the file again).
    if (chunk) audio_internal::Mix().freeChunk(chunk);
    chunk = nullptr;
    chunkSession = session;
    std::string bytes;
    if (ReadFile(path, bytes)) Convert(bytes);
    return chunk;
}

}  // namespace engine
