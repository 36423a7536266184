// Clips by path, loaded once. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipCache {
public:
    // Null when the clip cannot load; the failure is remembered, so it is logged only once. A ".wav"
    // that is not there is looked for as ".ogg" beside it: a package may ship the sounds compressed
    // under the names the content uses.
    std::shared_ptr<AudioClip> Get(const std::string& path);
    void Clear() { clips.clear(); }
    // Paths asked for so far, failed ones included.
    std::size_t Size() const { return clips.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};

}  // namespace engine
