// Anti-aliased 2D drawing into RGBA images for the asset generators (logos, trailer frames):
// gradients, discs, rounded boxes, thick lines and pasted images, composited source-over.
// Coordinates are pixels with (0, 0) at the top-left corner of the image, y down (the image's rows).
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Image.h"

namespace paint {

void Fill(engine::Image& image, engine::Color color);
// Top to bottom.
void VerticalGradient(engine::Image& image, engine::Color top, engine::Color bottom);
void Disc(engine::Image& image, engine::Vector2 centre, float radius, engine::Color color);
void Ring(engine::Image& image, engine::Vector2 centre, float radius, float width, engine::Color color);
// A box from (x, y) of size (w, h), corners rounded by `radius`.
void RoundedBox(engine::Image& image, float x, float y, float w, float h, float radius, engine::Color color);
// A line from a to b, `width` thick, with round ends.
void Line(engine::Image& image, engine::Vector2 a, engine::Vector2 b, float width, engine::Color color);
// Pastes `source` (RGBA) with its top-left corner at (x, y), its alpha times `opacity`.
void Paste(engine::Image& image, const engine::Image& source, int x, int y, float opacity = 1.0f);

}  // namespace paint
