// Reading a WAV file's length from its chunk headers, without decoding the samples. Internal to
// engine_audio.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::audio_internal {

// Seconds of sound in a plain PCM (8/16/24/32-bit integer or 32-bit float) WAV whose header lies in
// `start` (the file's first bytes) and whose data chunk ends within `fileSize`. Anything else,
// compressed or odd or cut short, gives nothing: the caller then lets SDL read the whole file and
// judge it.
std::optional<double> PlainWavSeconds(std::string_view start, std::uint64_t fileSize);

}  // namespace engine::audio_internal
