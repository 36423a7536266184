// Scene and template files (JSON). A component is written by its type name and its fields by name;
// references name another object's "id" in the same file ({"ref": "id"}) or a template
// ({"template": "name"}). Errors name the file and the place in it, e.g.
//   content/scenes/GamePlay.json: /objects/3/components/1/speed: expected a number
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class TemplateLibrary;

struct SceneData {
    bool ok = false;
    std::string error;
    // Every object built, parents before children, roots in file order; not yet part of any scene.
    std::vector<std::unique_ptr<GameObject>> objects;
};

// The largest scene file read: GamePlay is about 50 KB. A parsed document costs up to some 40 times its
// text (a file of empty objects), so the cap stays small.
inline constexpr std::size_t MAX_SCENE_FILE_BYTES = 512 * 1024;
// Objects and components one scene or template file may build: the largest board has about 400
// objects and 700 components.
inline constexpr std::size_t MAX_SCENE_OBJECTS = 16384;
inline constexpr std::size_t MAX_SCENE_COMPONENTS = 65536;

// A scene file: {"objects": [ object, ... ]}.
SceneData ReadScene(std::string_view json, const std::string& fileLabel, TemplateLibrary& templates);
// A template file: one object (with its children).
SceneData ReadTemplate(std::string_view json, const std::string& fileLabel, TemplateLibrary& templates);

}  // namespace engine
