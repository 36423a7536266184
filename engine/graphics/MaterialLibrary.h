// Shared materials by name, from content/materials/<name>.json, loaded once per process:
//   {"color": "#2F80ED", "texture": "trail-arrows", "textureScale": [1, 1], "lit": true,
//    "transparent": false, "twoSided": false, "sortOrder": 0}
// "texture" names a generated texture ("checker", "glow", "circle", "panel", "trail-arrows",
// "trail-dashes") or a PNG file under content/ ("textures/logo.png").
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace engine {

class MaterialLibrary {
public:
    // The largest material file read; today's are under 200 bytes.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

    // The shared material, or a visible fallback (logged once) when the asset is missing or broken.
    static std::shared_ptr<Material> Get(const std::string& name);
    // Parses one asset; false with a reason naming the file and the member.
    static bool Parse(const std::string& text, const std::string& fileLabel, Material& out,
                      std::string* error);
    static std::shared_ptr<Texture> NamedTexture(const std::string& name, std::string* error);
    static void Clear();
};

}  // namespace engine
