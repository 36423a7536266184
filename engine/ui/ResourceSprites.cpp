/*
 * Builds a lookup function that turns sprite names into textures. A name is looked up in the cache
 * first, then checked, loaded as a PNG and stored, whatever the outcome. The cache lives as long
 * as some copy of the function does.
 */
#include "engine/ui/ResourceSprites.h"

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine::ui {
namespace {

// Backslashes are refused as well, and so is an empty name. The ".." test compares whole path
// parts, so "a..b" passes while "a/../b" does not.
bool IsResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

}  // namespace

std::function<std::shared_ptr<Texture>(std::string_view name)> ResourceSprites() {
    // Failures are cached as empty entries, so a broken file is reported once, not every frame.
    auto cache = std::make_shared<std::map<std::string, std::shared_ptr<Texture>, std::less<>>>();
    // The cache is captured by shared_ptr, so copies of this function share it, while another call
    // to ResourceSprites() starts an empty one. A file changed after its first lookup is not read
    // again.
    return [cache](std::string_view name) -> std::shared_ptr<Texture> {
        if (auto it = cache->find(name); it != cache->end()) return it->second;
        std::shared_ptr<Texture> texture;
        if (!IsResourceName(name)) {
            Log::Error("Sprite '" + std::string(name) + "' is not a resource name");
        } else {
            std::string path = Content::ResourcePath(name, ".png");
            Image image;
            std::string error;
            TextureSettings settings;
            // Clamping keeps filtering at a sprite's edge from blending in the opposite edge.
            settings.wrap = WrapMode::Clamp;
            settings.mipmaps = false;
            if (LoadPng(path, image, &error))
                texture = Texture::FromImage(std::move(image), settings);
            else
                Log::Error("Sprite '" + std::string(name) + "' not loaded: " + error);
        }
        cache->emplace(std::string(name), texture);
        return texture;
    };
}

}  // namespace engine::ui
