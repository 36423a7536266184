// The browser's video source: a video file of the page's file system played by an HTML video element
// (muted, off screen) and each new picture read back as RGBA through a 2D canvas. The browser decodes
// on its own time, so pictures come as it shows them (Pending in between) and a file that it cannot
// play fails when it says so, not at Open. Browsers play WebM (VP8/VP9) and H.264, not MPEG-4 Part 2,
// and take the format from the file's bytes, whatever its name (the web package's trailers are WebM).
#pragma once

#include <memory>
#include <string>

#include "engine/video/VideoSource.h"

namespace engine {

class BrowserVideoSource final : public VideoSource {
public:
    // Larger files are refused (a file's bytes are handed to the browser whole).
    static constexpr long long MAX_FILE_BYTES = 64LL * 1024 * 1024;

    std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string* error) override;
};

}  // namespace engine
