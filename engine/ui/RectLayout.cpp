/*
 * Computes layout one parent-to-child step at a time. Root makes the starting rect, Child places a
 * rect in its parent's unscaled coordinates and folds its scale into a running map, and CanvasRect
 * applies that map at the end. Keeping rect and scale apart means anchors are resolved against
 * unscaled parent sizes.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath_internal.h"

namespace engine::ui {

RectLayout RectLayout::Root(Vector2 canvasSize) {
    RectLayout l;
    l.rect = {0, 0, std::max(0.0f, detail::Finite(canvasSize.x, 0)),
              std::max(0.0f, detail::Finite(canvasSize.y, 0))};
    return l;
}

RectLayout RectLayout::Child(const RectLayout& parent, const Transform& child) {
    if (const auto* rt = dynamic_cast<const RectTransform*>(&child)) return Child(parent, *rt);
    return parent;
}

RectLayout RectLayout::Child(const RectLayout& parent, const RectTransform& child) {
    const UiRect& p = parent.rect;
    Vector2 aMin = detail::Finite(child.anchorMin, 0.5f);
    Vector2 aMax = detail::Finite(child.anchorMax, 0.5f);
    Vector2 pivot = detail::Finite(child.pivot, 0.5f);
    Vector2 position = detail::Finite(child.anchoredPosition, 0);
    Vector2 size = detail::Finite(child.sizeDelta, 0);
    Vector3 s3 = child.GetLocalScale();
    // Bad scales fall back to 1, not 0, so the rect keeps its size instead of vanishing.
    Vector2 s{detail::Finite(s3.x, 1), detail::Finite(s3.y, 1)};

    float x0 = p.x + p.width * aMin.x, x1 = p.x + p.width * aMax.x;
    float y0 = p.y + p.height * aMin.y, y1 = p.y + p.height * aMax.y;
    // A size that would turn inside out collapses to nothing at the pivot.
    float w = std::max(0.0f, x1 - x0 + size.x);
    float h = std::max(0.0f, y1 - y0 + size.y);
    // The pivot's place in the parent. In a 400 by 300 parent at the origin, anchors and pivot (0,
    // 1), position (24, -24) and size (200, 80) give at = (24, 276) and rect {24, 196, 200, 80}.
    Vector2 at{x0 + (x1 - x0) * pivot.x + position.x, y0 + (y1 - y0) * pivot.y + position.y};

    RectLayout l;
    l.rect = {at.x - pivot.x * w, at.y - pivot.y * h, w, h};
    // The node scales about its pivot: q = at + (p - at) * s, then the parent's map.
    l.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // The at * (1 - s) term keeps the pivot still: with at.x = 100, s.x = 0.9 and an unscaled
    // parent the offset is 10, so x = 100 maps to 90 + 10 = 100.
    l.offset = {parent.offset.x + at.x * (1 - s.x) * parent.scale.x,
                parent.offset.y + at.y * (1 - s.y) * parent.scale.y};
    return l;
}

UiRect RectLayout::CanvasRect() const {
    // A negative scale swaps the two edges, hence the min and abs below.
    float xa = rect.x * scale.x + offset.x, xb = rect.XMax() * scale.x + offset.x;
    float ya = rect.y * scale.y + offset.y, yb = rect.YMax() * scale.y + offset.y;
    return {std::min(xa, xb), std::min(ya, yb), std::abs(xb - xa), std::abs(yb - ya)};
}

}  // namespace engine::ui
