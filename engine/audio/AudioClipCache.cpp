/*
 * Maps each normalized path to one shared clip, choosing the file to read only on a miss.
 */
#include "engine/audio/AudioClipCache.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// For "a/hit.wav" with only "a/hit.ogg" on disk this returns the latter; with neither, the asked
// path, so the load error names it.
std::string ShippedFile(const std::string& path) {
    constexpr std::string_view WAV = ".wav";
    if (path.size() <= WAV.size() || path.compare(path.size() - WAV.size(), WAV.size(), WAV) != 0)
        return path;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    std::string ogg = path.substr(0, path.size() - WAV.size()) + ".ogg";
    return std::filesystem::exists(ogg, ec) ? ogg : path;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipCache::Get(const std::string& path) {
    // "a/./b.wav" and "a/b.wav" are the same clip.
    const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    auto found = clips.find(key);
    if (found != clips.end()) return found->second;
    // A null result is stored too, so later calls return it without touching the disk.
    return clips.emplace(key, AudioClip::Load(ShippedFile(path))).first->second;
}

}  // namespace engine
