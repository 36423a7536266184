/*
 * Turns a label into one text command, choosing its pixel size first. Without bestFit the size is
 * simply fontSize scaled to pixels; with it, PixelFontSize measures the label and searches for the
 * largest whole size that fits the rect.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/UiMath_internal.h"

namespace engine::ui {

float Text::PixelFontSize(const GraphicContext& context) const {
    float perUnit = std::abs(context.pixelsPerUnit.y);
    float size = detail::Finite(fontSize, 0) * perUnit;
    // Zero, negative and non-finite sizes end here as 0, which AppendDrawCommands takes as nothing
    // to draw.
    if (!(size > 0) || !std::isfinite(size)) return 0;
    if (!bestFit || text.empty()) return size;
    float smallest = std::clamp(detail::Finite(minFontSize, 0) * perUnit, 1.0f, size);
    auto fits = [&](float s) {
        // Both checks are needed: the pointer may be null, as in the pointer pass, or point to an
        // empty function.
        Vector2 m =
            context.measure && *context.measure ? (*context.measure)(text, s) : EstimateTextSize(text, s);
        return m.x <= context.pixelRect.width && m.y <= context.pixelRect.height;
    };
    if (fits(size)) return size;
    // Whole pixel sizes, so a label does not flicker between near-equal sizes; measures are monotone.
    int lo = static_cast<int>(std::ceil(smallest)), hi = static_cast<int>(std::floor(size));
    // The minimum wins over fitting, so a long label may overflow its rect. lo > hi means there is
    // no whole size in range: 10.2 to 10.8 gives lo 11 and hi 10.
    if (lo > hi || !fits(static_cast<float>(lo))) return smallest;
    while (lo < hi) {
        // lo always fits. Rounding up makes the loop end: with lo 10 and hi 11, rounding down
        // would pick 10 again forever. From 10 to 32 with 20 the largest fit, mid goes 21, 15, 18,
        // 19, 20.
        int mid = lo + (hi - lo + 1) / 2;
        if (fits(static_cast<float>(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

void Text::AppendDrawCommands(const GraphicContext& context, UiDrawList& out) const {
    if (text.empty()) return;
    Color c = DrawColor(context.alpha);
    float size = PixelFontSize(context);
    if (!(c.a > 0) || size <= 0) return;
    UiDrawCommand& cmd = out.emplace_back();
    cmd.kind = UiDrawKind::Text;
    cmd.rect = context.pixelRect;
    cmd.color = c;
    cmd.source = const_cast<Text*>(this);
    cmd.text = text;
    cmd.fontSize = size;
    cmd.alignment = alignment;
    cmd.outline = outline;
    cmd.outlineColor = outlineColor;
    // The outline fades with the label; otherwise it would stay solid around a vanishing text.
    cmd.outlineColor.a *= c.a;
    cmd.shadow = shadow;
}

void Text::Reflect(Reflector<Text>& r) {
    r.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("shadow", &Text::shadow)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize);
}

}  // namespace engine::ui
