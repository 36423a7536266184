// RawImage: a texture shown across the rect, or a part of it (uvRect, in texture fractions), tinted
// by its colour. Without a texture it draws its plain colour.
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;  // set by code; not saved
    UiRect uvRect{0, 0, 1, 1};

    void AppendDrawCommands(const GraphicContext& context, UiDrawList& out) const override;

    static void Reflect(Reflector<RawImage>& r);
};

}  // namespace engine::ui
