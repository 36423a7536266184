// One promoted game of the cross-promotion list: its trailer, its weight in the random pick and its
// store links.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class VideoClip;
}

namespace Brisko {

struct VideoAndUrl {
    std::string name;  // for log lines
    std::shared_ptr<engine::VideoClip> videoClip;
    float weight = 1;
    std::string iosUrl;  // kept with the data; this build does not read it
    std::string androidUrl;

    const std::string& url() const { return androidUrl; }
    // What follows the first "?id=" of androidUrl, to its end (further query parameters included);
    // none without "?id=".
    std::optional<std::string> bundleID() const;
};

}  // namespace Brisko
