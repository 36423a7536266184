// Which opening of the mixer is current, so clips know when their converted samples are stale.
// Internal to engine_audio.
#pragma once

#include <cstdint>

namespace engine::audio_internal {

// 0 while no device is open; a new number each time one opens.
std::uint64_t CurrentSession();
void BeginSession();
void EndSession();

}  // namespace engine::audio_internal
