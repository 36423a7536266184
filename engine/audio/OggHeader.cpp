#include "engine/audio/OggHeader.h"

#include <cstdint>

namespace engine::audio_internal {
namespace {

constexpr std::size_t PAGE_HEADER = 27;  // up to the segment count
constexpr std::uint64_t NO_POSITION = ~std::uint64_t{0};

std::uint64_t Le(std::string_view s, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

bool PageAt(std::string_view s, std::size_t at) {
    return at + PAGE_HEADER <= s.size() && s.substr(at, 4) == "OggS" && s[at + 4] == 0;
}

}  // namespace

std::optional<double> OggVorbisSeconds(std::string_view s) {
    if (!PageAt(s, 0)) return std::nullopt;
    const std::uint64_t serial = Le(s, 14, 4);
    const std::size_t packet = PAGE_HEADER + static_cast<unsigned char>(s[26]);
    // The identification packet: type 1, "vorbis", version, channels, rate.
    if (packet + 16 > s.size() || s[packet] != 1 || s.substr(packet + 1, 6) != "vorbis") return std::nullopt;
    const std::uint64_t channels = static_cast<unsigned char>(s[packet + 11]);
    const std::uint64_t rate = Le(s, packet + 12, 4);
    if (channels == 0 || rate == 0) return std::nullopt;
    // The last page of this stream that ends a packet carries the number of samples so far.
    for (std::size_t at = s.rfind("OggS"); at != std::string_view::npos && at > 0;
         at = s.rfind("OggS", at - 1)) {
        if (!PageAt(s, at) || Le(s, at + 14, 4) != serial) continue;
        const std::uint64_t position = Le(s, at + 6, 8);
        if (position == NO_POSITION) continue;
        if (position == 0) return std::nullopt;
        return static_cast<double>(position) / static_cast<double>(rate);
    }
    return std::nullopt;
}

}  // namespace engine::audio_internal
