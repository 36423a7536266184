/*
 * Stores a video's path and derives its log name, without opening the file.
 */
#include "engine/video/VideoClip.h"

#include <filesystem>
#include <utility>

namespace engine {

std::shared_ptr<VideoClip> VideoClip::FromFile(std::string path) {
    return std::make_shared<VideoClip>(std::move(path));
}

// name_ reads path_, so path_ must stay declared first; "ads/intro.mp4" gives "intro".
VideoClip::VideoClip(std::string path)
    : path_(std::move(path)), name_(std::filesystem::path(path_).stem().string()) {}

}  // namespace engine
