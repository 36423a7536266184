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

// The largest scene file read: GamePlay is about 50 KB; the parsed document costs some 25 times the text.
inline constexpr std::size_t MAX_SCENE_FILE_BYTES = 2 * 1024 * 1024;

// A scene file: {"objects": [ object, ... ]}.
SceneData ReadScene(std::string_view json, const std::string& fileLabel, TemplateLibrary& templates);
// A template file: one object (with its children).
SceneData ReadTemplate(std::string_view json, const std::string& fileLabel, TemplateLibrary& templates);

}  // namespace engine
