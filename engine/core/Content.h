// Where the game's data lives (scenes, templates, resources, media).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Content {
public:
    // TRAILTOWN_CONTENT_DIR if set, else the content/ folder of the source tree the program was built from.
    static const std::string& Root();
    static void SetRoot(std::string root);
    static std::string Path(std::string_view relative);
    static std::string ScenePath(std::string_view sceneName);
    static std::string TemplatePath(std::string_view templateName);
    static std::string ResourcePath(std::string_view resourceName, std::string_view extension = ".json");
    // Whole file of at most maxBytes, or false with a one-line reason naming the file.
    static bool ReadText(const std::string& path, std::size_t maxBytes, std::string& out, std::string* error);
};

}  // namespace engine
