// Image: a filled rectangle, optionally rounded (the casual look's panels and buttons need no art),
// optionally showing a texture or a named sprite, tinted by its colour. A rounded image does not catch
// the pointer outside its corners.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    std::string sprite;                // resolved by the draw backend; empty or unknown: plain colour
    std::shared_ptr<Texture> texture;  // set by code; wins over sprite; not saved
    float cornerRadius = 0;            // canvas units; at most half the shorter side
    float softness = 0;                // canvas units of edge blur, for soft shadows

    void AppendDrawCommands(const GraphicContext& context, UiDrawList& out) const override;
    bool HitTest(Vector2 pixel, const GraphicContext& context) const override;

    // The corner radius in pixels for this context, clamped to fit.
    float PixelCornerRadius(const GraphicContext& context) const;

    static void Reflect(Reflector<Image>& r);
};

}  // namespace engine::ui
