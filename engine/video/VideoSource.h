// Where the VideoPlayer's decoders come from: the program installs the platform's video source (FFmpeg
// on a desktop, engine/video/ffmpeg), so that the player and its users do not change with the platform.
// Without one, no clip plays: each attempt is the player's error line. Main thread.
#pragma once

#include <memory>
#include <string>

namespace engine {

class VideoDecoder;

class VideoSource {
public:
    virtual ~VideoSource() = default;
    // The video at `path`, ready with its first picture; null, with "<path>: <reason>" in *error, when it
    // cannot be played (missing, not a video, too large, no picture that decodes, no decoder here).
    virtual std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string* error) = 0;
};

// Empty: none. Decoders already open keep working.
void InstallVideoSource(std::shared_ptr<VideoSource> source);
std::shared_ptr<VideoSource> InstalledVideoSource();

// Opens `path` with the installed source; without one, null with "<path>: no video source installed".
std::unique_ptr<VideoDecoder> OpenVideo(const std::string& path, std::string* error);

}  // namespace engine
