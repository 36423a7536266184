/*
 * Computes small images pixel by pixel on the CPU. Circle, RoundedRect and TrailStrip measure the
 * signed distance from each pixel's centre to a shape, Coverage turns it into an anti-aliased
 * alpha, and PutWhite stores that alpha on white, so a tint can supply the colour. Sizes are
 * raised to a minimum before the image is made, which also keeps the divisions by them valid.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace engine::Procedural {
namespace {

// Coverage of a pixel by a shape at signed distance d (pixels, negative inside).
float Coverage(float d) {
    // A pixel centred on the edge gets 0.5; the ramp is one pixel wide, reaching 1 at d = -0.5 and
    // 0 at d = 0.5.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// px and py are relative to the centre. Half sizes 10 and radius 4 put the sharp corner (10, 10)
// at hypot(4, 4) - 4, about 1.66 pixels outside.
float RoundedRectDistance(float px, float py, float halfW, float halfH, float radius) {
    float qx = std::fabs(px) - halfW + radius, qy = std::fabs(py) - halfH + radius;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Clamping t measures beyond the ends to the nearest end point, which gives thickened lines round
// caps. The end points must differ, since the squared length is the divisor.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void PutWhite(Image& image, int x, int y, float alpha) {
    uint8_t* p = image.At(x, y);
    // White even at zero alpha, so texture filtering cannot pull a dark fringe into the edges.
    p[0] = p[1] = p[2] = 255;
    p[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Image Checker(int size, int cells, Color a, Color b) {
    size = std::max(size, 1);
    cells = std::max(cells, 1);
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetPixel(x, y, ((x * cells / size + y * cells / size) % 2) ? b : a);
    return image;
}

Image RadialGlow(int size, float power) {
    size = std::max(size, 1);
    Image image(size, size);
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // r is 1 at the middle of each side and larger in the corners, where the max keeps the
            // base of pow from going negative.
            float r = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            PutWhite(image, x, y, std::pow(std::max(0.0f, 1.0f - r), power));
        }
    }
    return image;
}

Image Circle(int size, float ringWidth) {
    size = std::max(size, 1);
    Image image(size, size);
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c) - c;
            // Turns the disc into a band lying wholly inside its edge: with size 64 and ringWidth
            // 4 it covers radii 28 to 32.
            if (ringWidth > 0) d = std::fabs(d + ringWidth * 0.5f) - ringWidth * 0.5f;
            PutWhite(image, x, y, Coverage(d));
        }
    }
    return image;
}

Image RoundedRect(int width, int height, float radius, float border) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Image image(width, height);
    const float hw = width * 0.5f, hh = height * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float d = RoundedRectDistance(x + 0.5f - hw, y + 0.5f - hh, hw, hh, radius);
            if (border > 0) d = std::fabs(d + border * 0.5f) - border * 0.5f;
            PutWhite(image, x, y, Coverage(d));
        }
    }
    return image;
}

Image TrailStrip(int width, int height, TrailPattern pattern) {
    width = std::max(width, 8);
    height = std::max(height, 8);
    Image image(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel space with v pointing up the image, so the pattern points towards the top.
            float px = x + 0.5f, py = h - (y + 0.5f);
            // Distance from the centre line as a fraction of the width; multiplying by w below
            // turns it back into the pixels Coverage expects.
            float across = std::fabs(px / w - 0.5f);
            float body = across < 0.40f ? 0.45f : (across < 0.47f ? 0.85f : 0.0f);
            body *= Coverage((across - 0.47f) * w);
            float mark;
            if (pattern == TrailPattern::Arrows) {
                float tipX = 0.5f * w, tipY = 0.66f * h, armY = 0.38f * h;
                // The smaller distance joins two strokes into one chevron without a doubled
                // overlap at the tip.
                float d = std::min(SegmentDistance(px, py, 0.22f * w, armY, tipX, tipY),
                                   SegmentDistance(px, py, 0.78f * w, armY, tipX, tipY));
                mark = Coverage(d - 0.075f * w);
            } else {
                float d = SegmentDistance(px, py, 0.5f * w, 0.3f * h, 0.5f * w, 0.7f * h);
                mark = Coverage(d - 0.1f * w);
            }
            PutWhite(image, x, y, std::max(body, mark));
        }
    }
    return image;
}

}  // namespace engine::Procedural
