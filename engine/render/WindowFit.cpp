/*
 * Computes, in whole pixels, how large a window may be, where it goes, and which box inside it the
 * picture fills, then maps pointer positions into that box. The functions share no state; the
 * picture box in ToPicturePoint's mapping uses the bottom-left origin that Letterbox returns.
 */
#include "engine/render/WindowFit.h"

#include <algorithm>
#include <numeric>

namespace engine {

PixelSize FitWindow(PixelSize usable, PixelSize largest) {
    if (largest.width <= 0 || largest.height <= 0) return largest;
    if (usable.width <= 0 || usable.height <= 0) return largest;
    const int unit = std::gcd(largest.width, largest.height);
    const int unitW = largest.width / unit, unitH = largest.height / unit;
    // For 720x1280 in a usable 1366x700 the smallest shape is 9x16 and steps is min(151, 43, 80) =
    // 43, giving 387x688. Including unit in the minimum caps the result at largest.
    const int steps = std::max(1, std::min({usable.width / unitW, usable.height / unitH, unit}));
    return {unitW * steps, unitH * steps};
}

PixelBox PlaceWindow(PixelBox area, PixelSize size) {
    return {area.x + std::max(0, (area.width - size.width) / 2),
            area.y + std::max(0, (area.height - size.height) / 2), size.width, size.height};
}

PixelBox Letterbox(PixelSize drawable, PixelSize shape) {
    const int w = std::max(1, drawable.width), h = std::max(1, drawable.height);
    if (shape.width <= 0 || shape.height <= 0) return {0, 0, w, h};
    // 64-bit: a tall drawable times a wide shape overflows int.
    const long long byHeight = static_cast<long long>(h) * shape.width / shape.height;
    PixelBox box{0, 0, w, h};
    // byHeight is the picture's width at full height. A 1920x1080 drawable with shape 9x16 gives
    // 607, so the bars are at the sides and x is 656. A 720x1600 drawable gives 900, which is too
    // wide, so the height becomes 1280 and y 160.
    if (byHeight <= w)
        box.width = std::max(1, static_cast<int>(byHeight));
    else
        box.height = std::max(1, static_cast<int>(static_cast<long long>(w) * shape.height / shape.width));
    box.x = (w - box.width) / 2;
    box.y = (h - box.height) / 2;
    return box;
}

Vector2 ToPicturePoint(const PictureMapping& m, float windowX, float windowY) {
    const float sx = m.window.width > 0 ? static_cast<float>(m.drawable.width) / m.window.width : 1.0f;
    const float sy = m.window.height > 0 ? static_cast<float>(m.drawable.height) / m.window.height : 1.0f;
    const float x = windowX * sx - static_cast<float>(m.picture.x);
    // Turns the y axis over. The top row is drawable.height - 1, not drawable.height: with 1600
    // rows, windowY 0 maps to 1599.
    const float fromBottom = static_cast<float>(m.drawable.height - 1) - windowY * sy;
    return {x, fromBottom - static_cast<float>(m.picture.y)};
}

}  // namespace engine
