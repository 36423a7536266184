// A video clip: a local video file that a VideoPlayer opens when it plays. Making one reads nothing;
// a missing or unreadable file is reported by the player that tries it.
#pragma once

#include <memory>
#include <string>

namespace engine {

class VideoClip {
public:
    static std::shared_ptr<VideoClip> FromFile(std::string path);

    explicit VideoClip(std::string path);

    const std::string& Path() const { return path_; }
    // The file's name without folders or extension, for log lines.
    const std::string& Name() const { return name_; }

private:
    std::string path_;
    std::string name_;
};

}  // namespace engine
