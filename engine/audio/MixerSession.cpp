/*
 * Numbers each opening of the mixer from a counter that EndSession leaves alone, so numbers are
 * not reused.
 */
#include "engine/audio/MixerSession.h"

namespace engine::audio_internal {
namespace {

std::uint64_t current = 0;
std::uint64_t last = 0;

}  // namespace

std::uint64_t CurrentSession() {
    return current;
}
void BeginSession() {
    current = ++last;
}
void EndSession() {
    current = 0;
}

}  // namespace engine::audio_internal
