/*
 * Works out a WAV's playing time by walking its RIFF chunks. The fields of the fmt chunk are
 * remembered until the data chunk turns up, so a file with data first gives nothing.
 */
#include "engine/audio/WavHeader.h"

namespace engine::audio_internal {
namespace {

// Little-endian: the bytes 44 AC 00 00 give 0xAC44, which is 44100. The cast stops bytes from 0x80
// up being sign-extended. Callers check the range first.
std::uint32_t Le(std::string_view s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

constexpr std::uint32_t FORMAT_PCM = 1;
constexpr std::uint32_t FORMAT_FLOAT = 3;

}  // namespace

std::optional<double> PlainWavSeconds(std::string_view s, std::uint64_t fileSize) {
    if (s.size() < 12 || s.substr(0, 4) != "RIFF" || s.substr(8, 4) != "WAVE") return std::nullopt;
    std::uint32_t format = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
    bool haveFormat = false;
    // 64 bits wide, so adding a chunk size near 4 GiB cannot wrap round and send the walk
    // backwards.
    std::uint64_t at = 12;
    while (at + 8 <= s.size()) {
        const std::string_view id = s.substr(static_cast<std::size_t>(at), 4);
        const std::uint64_t size = Le(s, static_cast<std::size_t>(at) + 4, 4);
        const std::uint64_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > s.size()) return std::nullopt;
            const auto b = static_cast<std::size_t>(body);
            format = Le(s, b, 2);
            channels = Le(s, b + 2, 2);
            rate = Le(s, b + 4, 4);
            blockAlign = Le(s, b + 12, 2);
            bits = Le(s, b + 14, 2);
            haveFormat = true;
        } else if (id == "data") {
            const bool plain =
                (format == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                (format == FORMAT_FLOAT && bits == 32);
            if (!haveFormat || !plain || channels == 0 || channels > 8 || rate == 0 ||
                blockAlign != channels * bits / 8 || body + size > fileSize)
                return std::nullopt;
            // The check above rules out a zero blockAlign. For 16-bit stereo it is 2 * 16 / 8 = 4,
            // so 176400 bytes are 44100 frames, or one second at 44100 Hz.
            const std::uint64_t frames = size / blockAlign;
            if (frames == 0) return std::nullopt;
            return static_cast<double>(frames) / rate;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace engine::audio_internal
