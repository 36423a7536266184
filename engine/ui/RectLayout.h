// One step of UI layout: where a rect sits inside its parent's rect, and how local scales (the press
// bounce) carry down to the children. Shared by RectTransform queries and the per-frame passes.
#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class RectTransform;

struct RectLayout {
    // Laid-out rect before this node's own scale, in the coordinates its parent's children share.
    UiRect rect;
    // Maps those coordinates to canvas units (p * scale + offset); includes this node's scale.
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};

    // The full canvas: the root every layout starts from.
    static RectLayout Root(Vector2 canvasSize);
    // A child's layout; a plain Transform takes its parent's layout unchanged.
    static RectLayout Child(const RectLayout& parent, const Transform& child);
    static RectLayout Child(const RectLayout& parent, const RectTransform& child);

    // The rect as drawn, in canvas units, with every scale applied; never negative in size.
    UiRect CanvasRect() const;
};

}  // namespace engine::ui
