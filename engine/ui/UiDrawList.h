// The UI draw pass's output: a flat list of commands, back to front, in screen pixels. Plain data, so
// tests can read it and any backend can draw it (UiRenderer hands it to the renderer's overlay).
// Nothing is clipped: the UI has no masks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class Graphic;

// Where a label sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class UiDrawKind { Quad, Text };

struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::Quad;
    UiRect rect;  // pixels, origin bottom-left
    Color color;  // the graphic's colour times its button tint, alpha times every group's alpha
    Ref<Graphic> source;

    // Quad: a texture when set, else the named sprite (resolved by the backend), else plain colour.
    std::shared_ptr<Texture> texture;
    std::string sprite;
    UiRect uv{0, 0, 1, 1};
    float cornerRadius = 0;  // pixels
    float softness = 0;      // pixels of edge blur (soft shadows)

    // Text: drawn inside rect at this pixel size.
    std::string text;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool outline = false;
    Color outlineColor;
    bool shadow = false;
};

using UiDrawList = std::vector<UiDrawCommand>;

// Size in pixels of a label at a pixel size; the backend's real measure, or EstimateTextSize.
using TextMeasure = std::function<Vector2(std::string_view text, float pixelSize)>;
// A font-free guess (average glyph 0.6 em wide, lines 1.2 em apart), so best-fit works without fonts.
Vector2 EstimateTextSize(std::string_view text, float pixelSize);

}  // namespace engine::ui
