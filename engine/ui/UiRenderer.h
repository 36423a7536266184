// Draws the UI draw list through engine/render's 2D overlay: quads as rounded, textured or plain
// overlay quads, labels through the renderer's text (outline and shadow sized from the font size).
// Sprite names go through spriteLookup; a name it does not know draws the plain colour.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/ui/UiDrawList.h"

namespace engine {
class Renderer;
class Texture;
class World;
}  // namespace engine

namespace engine::ui {

class UiRenderer {
public:
    explicit UiRenderer(Renderer& renderer) : renderer_(renderer) {}

    std::function<std::shared_ptr<Texture>(std::string_view name)> spriteLookup;

    // Measures labels with the renderer's font, for best-fit text.
    TextMeasure Measure() const;
    // Between the renderer's BeginFrame and EndFrame, after the 3D submissions.
    void Submit(const UiDrawList& list);
    // Builds the world's draw list and submits it, reusing one buffer across frames.
    void Draw(const World& world);

private:
    Renderer& renderer_;
    UiDrawList buffer_;
};

}  // namespace engine::ui
