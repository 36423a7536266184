// The cross-promotion list: the promoted games, in a JSON resource (the default one is "VideoList",
// content/resources/VideoList.json):
//   {"list": [{"name": "Block Bay", "videoClip": "video/block_bay.mp4", "weight": 3,
//              "iosUrl": "https://...", "androidUrl": "https://play.google.com/store/apps/details?id=..."}]}
// Every member is optional ("weight" defaults to 1); videoClip is a file under the content folder
// (no absolute paths, no ".."); a clip whose file is missing is left empty, with an error line.
// A file that is not such a list is refused whole, with the reason and where in the file it is.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/crosspromo/VideoAndUrl.h"

namespace Brisko {

class CPVideoList {
public:
    static constexpr std::string_view DEFAULT_RESOURCE = "VideoList";
    // The largest list file read; the game's is under 1 KB.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

    std::vector<VideoAndUrl> list;

    std::size_t count() const { return list.size(); }
    VideoAndUrl& operator[](std::size_t i) { return list[i]; }
    const VideoAndUrl& operator[](std::size_t i) const { return list[i]; }

    // `source` names the text in error messages.
    static std::shared_ptr<CPVideoList> Parse(std::string_view json, const std::string& source,
                                              std::string* error);
    // The resource of that name, loaded once and then shared (every control sees the same list, and
    // so the same filtering). Null when there is no such resource; a broken one logs an error and is
    // looked at again on the next call.
    static std::shared_ptr<CPVideoList> LoadResource(std::string_view name = DEFAULT_RESOURCE);
    // Forgets the loaded resources (tests, content reloads).
    static void ClearResources();
};

}  // namespace Brisko
