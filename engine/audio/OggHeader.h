// Reading an Ogg Vorbis file's length from its page headers, without decoding it. Internal to
// engine_audio.
#pragma once

#include <optional>
#include <string_view>

namespace engine::audio_internal {

// Seconds of sound in a whole Ogg Vorbis file: the last page's sample position over the rate in the
// first packet. Anything else (not Ogg, not Vorbis, cut before its last page, no samples) gives
// nothing.
std::optional<double> OggVorbisSeconds(std::string_view file);

}  // namespace engine::audio_internal
