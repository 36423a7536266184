// Object templates ("prefabs"): object trees kept off-scene and copied by Instantiate.
// Loaded on first use from content/templates/<name>.json, or added by code.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class TemplateLibrary {
public:
    // The largest template file read: the biggest level board is about 70 KB.
    static constexpr std::size_t MAX_FILE_BYTES = 512 * 1024;

    TemplateLibrary();
    ~TemplateLibrary();

    // The template's root object, or null with the reason in error.
    GameObject* Get(const std::string& name, std::string* error = nullptr);
    // Registers a tree built by code (root first); replaces any template of that name.
    GameObject* Add(const std::string& name, std::vector<std::unique_ptr<GameObject>> tree);
    // Drops the templates named "<folder>/..." other than keep. For large templates used once per
    // scene, such as a level's board: kept all, a long run would hold every board it has played.
    void ReleaseFolder(std::string_view folder, std::string_view keep);
    // A root object not in any scene, to build a template by hand (tests, tools).
    static std::unique_ptr<GameObject> NewObject(std::string name);

    // The last scene file read, parsed, so that reloading it unchanged skips the parse (SceneIO's;
    // type-erased to keep JSON out of this header).
    std::shared_ptr<void>& LastParsedScene() { return lastParsedScene_; }

private:
    std::shared_ptr<void> lastParsedScene_;
    std::map<std::string, std::vector<std::unique_ptr<GameObject>>> templates_;
    std::set<std::string> loading_;
};

}  // namespace engine
