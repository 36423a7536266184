/*
 * Draws three short scenes from boxes, discs and lines, each as a function of an image and a time
 * in seconds. Nothing is kept between calls: positions are worked out anew from t, so a picture
 * can be drawn alone or out of order. Each scene paints its background first and then works
 * forward, because later shapes cover earlier ones. AllTrailers ties the functions to a file name,
 * a title and a length.
 */
#include "tools/trailergen/Trailers.h"

#include <algorithm>
#include <cmath>

#include "tools/paint/Painter.h"

namespace trailergen {
namespace {

using engine::Color;
using engine::Image;
using engine::Vector2;

constexpr double PI = 3.14159265358979323846;

// The game's five colours, as in the rest of the look.
const Color PALETTE[] = {Color::FromHex(0x2F80ED), Color::FromHex(0xEB5757), Color::FromHex(0xF2994A),
                         Color::FromHex(0xE86FB5), Color::FromHex(0x27AE60)};

// Maps 0..1 to 0..1 along one fall and three shrinking bounces. At t = 0.5 the second piece
// applies: u is about -0.045, so the result is 0.0156 + 0.75, about 0.766.
float EaseOutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    // u is the distance from the middle of the current bounce and top is the value there. The
    // constants make neighbouring pieces meet at exactly 1, so changing one of them makes the
    // block jump.
    float u = t < 2 / d ? t - 1.5f / d : (t < 2.5f / d ? t - 2.25f / d : t - 2.625f / d);
    float top = t < 2 / d ? 0.75f : (t < 2.5f / d ? 0.9375f : 0.984375f);
    return n * u * u + top;
}

// Blocks drop one after the other onto a little island in the bay and stack up.
void BlockBay(Image& img, double t) {
    paint::VerticalGradient(img, Color::FromHex(0x9BE0FA), Color::FromHex(0x56B4F0));
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    paint::Disc(img, {w * 0.82f, h * 0.3f}, 18, Color::FromHex(0xFFF3B0));
    paint::RoundedBox(img, 0, h * 0.78f, w, h * 0.22f, 0, Color::FromHex(0x1B4F9C));
    for (int i = 0; i < 6; ++i) {
        // Positions wrap over w + 40 and are shifted left by 20, so an 18-pixel streak leaves on
        // the right and comes back from beyond the left edge without popping into view.
        float x = static_cast<float>(std::fmod(i * 61.0 + t * 24.0, w + 40.0)) - 20;
        paint::Line(img, {x, h * 0.84f + (i % 2) * 12}, {x + 18, h * 0.84f + (i % 2) * 12}, 3,
                    Color(1, 1, 1, 0.5f));
    }
    paint::RoundedBox(img, w * 0.5f - 70, h * 0.74f, 140, 16, 8, Color::FromHex(0xF2C94C));
    // Five blocks, one every 0.6 s: the tower tops out below the title as the loop ends.
    const float bw = 44, bh = 16, base = h * 0.74f;
    const double interval = 0.6;
    const int blocks = 5;
    // Index of the newest block, the one that may still be falling. At t = 1.3 it is 2, so blocks
    // 0 and 1 rest while 2 is on its way; from 2.4 s on it stays at 4.
    int landed = std::min(static_cast<int>(t / interval), blocks - 1);
    for (int i = 0; i <= landed; ++i) {
        float x = w * 0.5f - bw * 0.5f + ((i % 2) ? 7.0f : -7.0f);
        float restY = base - (i + 1) * bh;
        float y = restY;
        if (i == landed) {
            // Progress of this fall: block 2 at t = 1.3 is (1.3 - 1.2) / 0.6, about 0.17. The last
            // block passes 1 if drawn later than 3 s, hence the clamp. At 0 it sits just above the
            // picture and at 1 on restY.
            float p = static_cast<float>((t - i * interval) / interval);
            y = -bh + (restY + bh) * EaseOutBounce(std::clamp(p, 0.0f, 1.0f));
        }
        paint::RoundedBox(img, x, y, bw, bh - 2, 5, PALETTE[i % 5]);
        paint::RoundedBox(img, x + 5, y + 3, bw - 10, 3, 1.5f, Color(1, 1, 1, 0.45f));
    }
}

// A floor swings from the crane and drops onto a tower that grows against a sunset.
void SkyStacker(Image& img, double t) {
    paint::VerticalGradient(img, Color::FromHex(0xFF9A62), Color::FromHex(0xFFE2B8));
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    for (int i = 0; i < 3; ++i) {
        float x = static_cast<float>(std::fmod(i * 120.0 + t * 15.0, w + 80.0)) - 40;
        float y = 48.0f + i * 22;
        paint::Disc(img, {x, y}, 12, Color(1, 1, 1, 0.85f));
        paint::Disc(img, {x + 14, y - 5}, 15, Color(1, 1, 1, 0.85f));
        paint::Disc(img, {x + 30, y}, 11, Color(1, 1, 1, 0.85f));
    }
    paint::RoundedBox(img, 0, h - 14, w, 14, 0, Color::FromHex(0x6D4C41));
    const float fw = 64, fh = 16;
    // One more floor for each whole second: 2, then 3, then 4 within the three seconds.
    int floors = 2 + static_cast<int>(t);
    for (int i = 0; i < floors; ++i) {
        float y = h - 14 - (i + 1) * fh;
        // The sideways offset depends on the floor's index, not on t, so a floor keeps its place,
        // at most 4 pixels off centre, once it has appeared.
        float x = w * 0.5f - fw * 0.5f + static_cast<float>(std::sin(i * 1.7)) * 4;
        paint::RoundedBox(img, x, y, fw, fh - 1, 3,
                          i % 2 ? Color::FromHex(0xEB5757) : Color::FromHex(0x2F80ED));
        for (int k = 0; k < 4; ++k)
            paint::RoundedBox(img, x + 7 + k * 14, y + 4, 8, 7, 1, Color::FromHex(0xFFF3B0));
    }
    // One full swing per second. The sine is 0 at each whole second, so the hanging floor is back
    // at the centre just when the tower gains a floor.
    double phase = t - std::floor(t);
    float swing = static_cast<float>(std::sin(phase * 2 * PI)) * 70;
    float hookX = w * 0.5f + swing, hookY = 60;
    paint::Line(img, {w * 0.5f, 0}, {hookX, hookY}, 2, Color::FromHex(0x333333));
    // The hanging floor takes the colour of index floors, the one the tower gets next, so the new
    // floor matches the one that hung there.
    paint::RoundedBox(img, hookX - fw * 0.5f, hookY, fw, fh - 1, 3,
                      floors % 2 ? Color::FromHex(0xEB5757) : Color::FromHex(0x2F80ED));
}

// Fruit rolls down three lanes and a basket darts between them to catch it.
void FruitLanes(Image& img, double t) {
    paint::Fill(img, Color::FromHex(0x27AE60));
    float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    const float laneW = 70, left = w * 0.5f - laneW * 1.5f;
    paint::RoundedBox(img, left, 0, laneW * 3, h, 0, Color::FromHex(0x4F5B66));
    for (int lane = 1; lane < 3; ++lane)
        for (int k = 0; k < 8; ++k) {
            // Dashes are 30 apart. At a height of 180 they wrap over 210, a multiple of 30, so the
            // gaps stay even; the shift by 30 hides a dash while it jumps back to the top.
            float y = static_cast<float>(std::fmod(k * 30.0 + t * 60.0, h + 30.0)) - 30;
            paint::Line(img, {left + lane * laneW, y}, {left + lane * laneW, y + 12}, 3,
                        Color(1, 1, 1, 0.8f));
        }
    const Color fruit[] = {Color::FromHex(0xEB5757), Color::FromHex(0xF2994A), Color::FromHex(0xF2C94C)};
    for (int i = 0; i < 5; ++i) {
        // Gives lanes 0, 2, 1, 0, 2, so fruits that follow each other are never in the same lane.
        int lane = (i * 2) % 3;
        float y = static_cast<float>(std::fmod(t * 70.0 + i * 48.0, h + 40.0)) - 20;
        Vector2 c(left + laneW * (lane + 0.5f), y);
        paint::Disc(img, c, 11, fruit[i % 3]);
        paint::Disc(img, {c.x - 4, c.y - 4}, 3, Color(1, 1, 1, 0.6f));
        paint::Line(img, {c.x, c.y - 11}, {c.x + 4, c.y - 16}, 3, Color::FromHex(0x197541));
    }
    // Swings between lanes 0 and 2 around the middle one, with a period of 1.5 s: at 0.375 s it is
    // at lane 2. Two whole periods fit in 3 s, so the end of the loop meets its start.
    float basketLane = 1 + static_cast<float>(std::sin(t * 2 * PI / 1.5));
    float bx = left + laneW * (basketLane + 0.5f);
    paint::RoundedBox(img, bx - 26, h - 34, 52, 22, 8, Color::FromHex(0x8D5A2B));
    paint::RoundedBox(img, bx - 22, h - 30, 44, 5, 2, Color::FromHex(0xB9834D));
}

}  // namespace

std::vector<Trailer> AllTrailers() {
    return {
        {"block_bay.mp4", "BLOCK BAY", 3.0, BlockBay},
        {"sky_stacker.mp4", "SKY STACKER", 3.0, SkyStacker},
        {"fruit_lanes.mp4", "FRUIT LANES", 3.0, FruitLanes},
    };
}

}  // namespace trailergen
