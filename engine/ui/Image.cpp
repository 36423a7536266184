/*
 * Draws a rectangle as one quad command and hit-tests it with its corners cut round. Both paths
 * take the radius from PixelCornerRadius, so the area that catches the pointer matches the drawn
 * shape.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/UiMath_internal.h"

namespace engine::ui {

float Image::PixelCornerRadius(const GraphicContext& context) const {
    // The smaller axis scale is used, so corners stay circular when the scales differ. A radius of
    // 30 at scales (2, 1.5) is 45 pixels, and a 200 by 60 rect then limits it to 30.
    float perUnit = std::min(std::abs(context.pixelsPerUnit.x), std::abs(context.pixelsPerUnit.y));
    float r = std::max(0.0f, detail::Finite(cornerRadius, 0)) * perUnit;
    return std::min(r, 0.5f * std::min(context.pixelRect.width, context.pixelRect.height));
}

void Image::AppendDrawCommands(const GraphicContext& context, UiDrawList& out) const {
    Color c = DrawColor(context.alpha);
    // Checked before emplace_back, so an invisible image leaves no blank command in the list.
    if (!(c.a > 0) || context.pixelRect.Empty()) return;
    UiDrawCommand& cmd = out.emplace_back();
    cmd.kind = UiDrawKind::Quad;
    cmd.rect = context.pixelRect;
    cmd.color = c;
    cmd.source = const_cast<Image*>(this);
    cmd.texture = texture;
    if (!texture) cmd.sprite = sprite;
    cmd.cornerRadius = PixelCornerRadius(context);
    float perUnit = std::min(std::abs(context.pixelsPerUnit.x), std::abs(context.pixelsPerUnit.y));
    cmd.softness = std::max(0.0f, detail::Finite(softness, 0)) * perUnit;
}

bool Image::HitTest(Vector2 p, const GraphicContext& context) const {
    const UiRect& r = context.pixelRect;
    if (!r.Contains(p)) return false;
    float radius = PixelCornerRadius(context);
    if (radius <= 0) return true;
    // Distance from the inner rect (the rect shrunk by the radius) must be within the radius.
    float dx = std::max({r.x + radius - p.x, 0.0f, p.x - (r.XMax() - radius)});
    float dy = std::max({r.y + radius - p.y, 0.0f, p.y - (r.YMax() - radius)});
    // With a 100 by 40 rect at the origin and radius 10, point (2, 2) gives dx = dy = 8 and 128 >
    // 100, a miss; (5, 5) gives 50, a hit. Along the straight edges one of the two is 0, so the
    // test passes.
    return dx * dx + dy * dy <= radius * radius;
}

void Image::Reflect(Reflector<Image>& r) {
    r.Field("sprite", &Image::sprite)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("softness", &Image::softness);
}

}  // namespace engine::ui
