// The desktop's video source: local video files decoded with FFmpeg (libavformat, libavcodec,
// libswscale), its libraries opened when the first video opens. Only plain files in common containers
// (MP4/MOV, Matroska/WebM): no network or other protocols, no playlists. A file that is missing, empty,
// truncated, not a video, too large or without one decodable picture does not open. What it lacks: no
// sound track, no hardware decoding, one thread.
#pragma once

#include <memory>
#include <string>

#include "engine/video/VideoSource.h"

namespace engine {

class FfmpegVideoSource final : public VideoSource {
public:
    std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string* error) override;
};

}  // namespace engine
