// Small value types shared by the renderer's API: screen rectangles, lighting, text styles and the
// frame counters.
#pragma once

#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {

// Screen rectangle in pixels, origin bottom-left, y up (as screen points elsewhere in the engine).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
};

// One warm directional light and a cool ambient, the look's whole lighting.
struct Lighting {
    Vector3 direction{0.35f, -1.0f, 0.55f};  // the way the light travels; need not be normalised
    Color color = Color::FromHex(0xFFF1DC);  // warm
    float intensity = 0.55f;
    Color ambient = Color::FromHex(0x97A6BF);  // cool; faces away from the light get this much
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Bottom, Middle, Top };

struct TextStyle {
    float size = 32;  // pixel height of the em square
    Color color = Color::White();
    float outline = 0;  // pixels of outline around each glyph; 0 for none
    Color outlineColor = Color::FromHex(0x1E2633);
    Vector2 shadowOffset{0, 0};  // pixels (x right, y up); zero for none
    Color shadowColor = Color(0, 0, 0, 0.45f);
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
};

// Where a box of `size` goes inside `area` for the given alignment (pixels, origin bottom-left).
constexpr Rect Align(Rect area, Vector2 size, HAlign h, VAlign v) {
    float x = h == HAlign::Left ? area.x
                                : (h == HAlign::Right ? area.x + area.width - size.x
                                                      : area.x + (area.width - size.x) * 0.5f);
    float y = v == VAlign::Bottom ? area.y
                                  : (v == VAlign::Top ? area.y + area.height - size.y
                                                      : area.y + (area.height - size.y) * 0.5f);
    return {x, y, size.x, size.y};
}
// Where a box of `size` goes when `anchor` is the point the alignment names (e.g. Center/Top: the
// middle of its top edge).
constexpr Rect AlignAt(Vector2 anchor, Vector2 size, HAlign h, VAlign v) {
    return Align({anchor.x, anchor.y, 0, 0}, size, h, v);
}

// The camera's view matrix from its world pose (it looks along its local +Z).
inline Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
    return Matrix4x4::TRS(position, rotation, Vector3::One()).Inverse();
}

struct RenderStats {
    // This frame (reset by BeginFrame).
    int drawCalls = 0;  // GL draw calls; one may draw many instances of a mesh
    int instances = 0;  // submissions drawn
    int triangles = 0;
    int submitted = 0;  // Submit calls accepted
    int skipped = 0;    // submissions not drawn (invalid mesh, empty)
    int overlayQuads = 0;
    // Since the renderer was made.
    uint64_t bufferAllocations = 0;  // GPU buffer storage created or grown
    uint64_t bufferUpdates = 0;      // changed data written into existing storage
    uint64_t textureUploads = 0;
};

}  // namespace engine
