/*
 * Draws shapes by measuring, for each pixel near them, the signed distance to the outline and
 * turning it into coverage. Disc, Ring, RoundedBox and Line each hand Shape a bounding box and a
 * distance function; Shape clips the box to the image and passes each pixel to Blend. Paste goes
 * to Blend directly, while Fill and VerticalGradient overwrite pixels without blending.
 */
#include "tools/paint/Painter.h"

#include <algorithm>
#include <cmath>

namespace paint {
namespace {

using engine::Color;
using engine::Image;
using engine::Vector2;

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Source-over with colours not premultiplied by alpha, hence the division by outA. Half-covered
// white over opaque black gives a = 0.5, outA = 1 and a stored 128; over a fully transparent pixel
// the source colour is kept unchanged. The caller must keep x and y inside an image with four
// channels.
void Blend(Image& image, int x, int y, Color c, float coverage) {
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    std::uint8_t* p = image.At(x, y);
    float dstA = p[3] / 255.0f;
    float outA = a + dstA * (1 - a);
    auto mix = [&](float src, std::uint8_t dst) {
        float d = dst / 255.0f;
        float v = outA > 0 ? (src * a + d * dstA * (1 - a)) / outA : 0;
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<std::uint8_t>(std::lround(outA * 255));
}

// Fills where the signed distance (negative inside) says, over the box [x0, x1) x [y0, y1).
template <class Distance>
void Shape(Image& image, float x0, float y0, float x1, float y1, Color c, Distance distance) {
    // The box grows by a pixel because soft edges reach half a pixel past the outline, and is then
    // clipped so Blend never gets a pixel outside.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(image.width, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(image.height, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            // Distance is taken at the pixel's centre. Coverage is 1 from half a pixel inside, 0.5
            // on the outline and 0 from half a pixel outside.
            float d = distance(Vector2(x + 0.5f, y + 0.5f));
            Blend(image, x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

}  // namespace

void Fill(Image& image, Color color) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.SetPixel(x, y, color);
}

void VerticalGradient(Image& image, Color top, Color bottom) {
    for (int y = 0; y < image.height; ++y) {
        // An image one row high would divide by zero, so it gets the top colour.
        float t = image.height > 1 ? static_cast<float>(y) / (image.height - 1) : 0;
        Color c = Color::Lerp(top, bottom, t);
        for (int x = 0; x < image.width; ++x)
            image.SetPixel(x, y, c);
    }
}

void Disc(Image& image, Vector2 centre, float radius, Color color) {
    Shape(image, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, color,
          [&](Vector2 p) { return (p - centre).Magnitude() - radius; });
}

// The radius is that of the outer edge: radius 12 and width 4 paint the band from 8 to 12.
void Ring(Image& image, Vector2 centre, float radius, float width, Color color) {
    Shape(image, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, color,
          [&](Vector2 p) {
              return std::fabs((p - centre).Magnitude() - (radius - width * 0.5f)) - width * 0.5f;
          });
}

void RoundedBox(Image& image, float x, float y, float w, float h, float radius, Color color) {
    // Limiting the radius to half the shorter side keeps the inner half sizes below from going
    // negative.
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    Vector2 centre(x + w * 0.5f, y + h * 0.5f);
    Vector2 half(w * 0.5f - radius, h * 0.5f - radius);
    Shape(image, x, y, x + w, y + h, color, [&](Vector2 p) {
        Vector2 q(std::fabs(p.x - centre.x) - half.x, std::fabs(p.y - centre.y) - half.y);
        Vector2 outside(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
        return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

void Line(Image& image, Vector2 a, Vector2 b, float width, Color color) {
    float r = width * 0.5f;
    Vector2 ab = b - a;
    // The floor avoids dividing by zero when a and b coincide; the line then becomes a disc.
    float length2 = std::max(Dot(ab, ab), 1e-6f);
    Shape(image, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
          std::max(a.y, b.y) + r, color, [&](Vector2 p) {
              // Clamping t picks the nearest point of the segment itself, which is what rounds the
              // ends.
              float t = std::clamp(Dot(p - a, ab) / length2, 0.0f, 1.0f);
              return (p - (a + ab * t)).Magnitude() - r;
          });
}

void Paste(Image& image, const Image& source, int x, int y, float opacity) {
    if (source.channels != 4) return;
    for (int sy = 0; sy < source.height; ++sy)
        for (int sx = 0; sx < source.width; ++sx) {
            int dx = x + sx, dy = y + sy;
            // Pixels that fall outside are skipped, so x and y may be negative.
            if (dx < 0 || dy < 0 || dx >= image.width || dy >= image.height) continue;
            Blend(image, dx, dy, source.GetPixel(sx, sy), opacity);
        }
}

}  // namespace paint
