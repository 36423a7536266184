#include "engine/audio/AudioClipCache.h"

#include <filesystem>

namespace engine {

std::shared_ptr<AudioClip> AudioClipCache::Get(const std::string& path) {
    // "a/./b.wav" and "a/b.wav" are the same clip.
    const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    auto found = clips.find(key);
    if (found != clips.end()) return found->second;
    return clips.emplace(key, AudioClip::Load(path)).first->second;
}

}  // namespace engine
