// Sprite names as picture resources: "textures/brisko_logo" is content/resources/textures/
// brisko_logo.png. Loaded on first use and kept; a missing or broken file logs one error and draws
// the image's plain colour. Names with ".." or a leading "/" are refused. Give the result to
// UiRenderer::spriteLookup. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Texture;
}

namespace engine::ui {

std::function<std::shared_ptr<Texture>(std::string_view name)> ResourceSprites();

}  // namespace engine::ui
