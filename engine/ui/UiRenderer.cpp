/*
 * Turns the world's UI into overlay calls on the renderer. Draw builds the draw list into buffer_,
 * sizing labels through the callback from Measure, and Submit then issues it in list order: labels
 * with a style from StyleOf, everything else as one OverlayQuad each.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawPass.h"

namespace engine::ui {
namespace {

engine::Rect ToRect(const UiRect& r) {
    return {r.x, r.y, r.width, r.height};
}

TextStyle StyleOf(const UiDrawCommand& c) {
    TextStyle s;
    s.size = c.fontSize;
    s.color = c.color;
    // The nine anchors are numbered row by row from the upper left, so 7 gives column 1 and row 2:
    // centred, at the bottom.
    int column = static_cast<int>(c.alignment) % 3, row = static_cast<int>(c.alignment) / 3;
    s.hAlign = column == 0 ? HAlign::Left : (column == 1 ? HAlign::Center : HAlign::Right);
    s.vAlign = row == 0 ? VAlign::Top : (row == 1 ? VAlign::Middle : VAlign::Bottom);
    // Thick enough to read over the busy board at every size, thin enough not to clog small labels.
    if (c.outline) {
        s.outline = std::max(1.0f, std::round(c.fontSize * 0.07f));
        s.outlineColor = c.outlineColor;
    }
    if (c.shadow) {
        // At font size 40 this is round(2.4) = 2, an offset of (1, -2); small fonts still get at
        // least 1.
        float d = std::max(1.0f, std::round(c.fontSize * 0.06f));
        s.shadowOffset = {d * 0.5f, -d};
        // A label faded to half alpha fades its shadow by half as well.
        s.shadowColor.a *= c.color.a;
    }
    return s;
}

}  // namespace

TextMeasure UiRenderer::Measure() const {
    Renderer* r = &renderer_;
    // The callback keeps a pointer to the renderer, not to this object, so it must not outlive the
    // renderer.
    return [r](std::string_view text, float size) {
        TextStyle s;
        s.size = size;
        return r->MeasureText(text, s);
    };
}

void UiRenderer::Submit(const UiDrawList& list) {
    for (const UiDrawCommand& c : list) {
        if (c.kind == UiDrawKind::Text) {
            renderer_.DrawText(c.text, ToRect(c.rect), StyleOf(c));
            continue;
        }
        OverlayQuad q;
        q.rect = ToRect(c.rect);
        q.color = c.color;
        q.texture = c.texture;
        // A texture set on the command wins; without one or a match, the quad stays plain.
        if (!q.texture && !c.sprite.empty() && spriteLookup) q.texture = spriteLookup(c.sprite);
        q.uv = ToRect(c.uv);
        q.cornerRadius = c.cornerRadius;
        q.softness = c.softness;
        renderer_.DrawQuad(q);
    }
}

void UiRenderer::Draw(const World& world) {
    BuildUiDrawList(world, buffer_, Measure());
    Submit(buffer_);
}

}  // namespace engine::ui
