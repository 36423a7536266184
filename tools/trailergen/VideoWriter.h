// Writes RGBA pictures as a small MP4 file (MPEG-4 Part 2 video, libavcodec's built-in encoder, so
// no external codec library is needed to make or to play it). Bit-exact: the same pictures give the
// same bytes. Used by trailergen and by the video tests to make clips of known content.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace trailergen {

struct VideoSettings {
    int width = 320;  // both even
    int height = 180;
    int framesPerSecond = 24;
    int quality = 8;  // quantiser, 2 (best) to 31 (smallest)
    int keyframeInterval = 24;
};

class VideoWriter {
public:
    // Null, with a reason in *error, when the file or the encoder cannot be set up.
    static std::unique_ptr<VideoWriter> Create(const std::string& path, const VideoSettings& settings,
                                               std::string* error);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // One picture of exactly the configured size.
    bool Write(const engine::Image& rgba, std::string* error);
    // Flushes the encoder and closes the file; nothing can be written afterwards.
    bool Finish(std::string* error);

private:
    struct Impl;
    explicit VideoWriter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace trailergen
