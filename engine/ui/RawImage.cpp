/*
 * Draws one quad that shows the chosen part of a texture; hit testing stays the base class's plain
 * rectangle.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UiMath_internal.h"

namespace engine::ui {

void RawImage::AppendDrawCommands(const GraphicContext& context, UiDrawList& out) const {
    Color c = DrawColor(context.alpha);
    if (!(c.a > 0) || context.pixelRect.Empty()) return;
    UiDrawCommand& cmd = out.emplace_back();
    cmd.kind = UiDrawKind::Quad;
    cmd.rect = context.pixelRect;
    cmd.color = c;
    cmd.source = const_cast<RawImage*>(this);
    cmd.texture = texture;
    // Each bad component falls back on its own to the full-texture value. Finite values pass
    // unclamped, so a range outside 0 to 1 reaches the backend as it is.
    cmd.uv = {detail::Finite(uvRect.x, 0), detail::Finite(uvRect.y, 0), detail::Finite(uvRect.width, 1),
              detail::Finite(uvRect.height, 1)};
}

void RawImage::Reflect(Reflector<RawImage>& r) {
    r.Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine::ui
