// Where the window goes on the display and where the picture goes in the window: pure arithmetic, so
// that the choices can be checked without a display.
#pragma once

#include "engine/math/Vector.h"

namespace engine {

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Letterbox's x and y count from the drawable's bottom-left, like GL's viewports; PlaceWindow's from the
// display's top-left, like SDL's window positions.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

// The largest window of `largest`'s shape that fits `usable`, never larger than `largest`. Its sides
// are whole multiples of the shape's smallest whole-number size (9×16 for 720×1280), so the picture
// fills it without bars. At least that smallest size; `largest` when nothing usable is known.
PixelSize FitWindow(PixelSize usable, PixelSize largest);

// A window of `size` in the display's usable `area` (both in the display's top-left units): centred, but
// never above or left of the area, so a window too big for it keeps its top (and title bar) on screen.
PixelBox PlaceWindow(PixelBox area, PixelSize size);

// The picture in a drawable: the largest box of `shape`'s shape, centred; the rest is bars. The whole
// drawable when `shape` has no area. Never smaller than 1×1.
PixelBox Letterbox(PixelSize drawable, PixelSize shape);

// How the window's pointer positions (SDL's: top-left origin, window units, which are not pixels on
// high-density screens) land on the picture.
struct PictureMapping {
    PixelSize window;
    PixelSize drawable;
    PixelBox picture;  // in the drawable
};

// A pointer position as a picture pixel from its bottom-left, as the engine's input takes it. Positions
// on the bars land outside the picture.
Vector2 ToPicturePoint(const PictureMapping& mapping, float windowX, float windowY);

}  // namespace engine
