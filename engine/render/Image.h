// CPU pixel images (rows top to bottom, 8 bits per channel) and PNG files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;  // 4 = RGBA, 3 = RGB
    std::vector<uint8_t> pixels;

    Image() = default;
    Image(int width, int height, int channels = 4, uint8_t fill = 0);

    bool Empty() const { return width <= 0 || height <= 0; }
    // (x, y) with y = 0 the top row; no bounds check.
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;  // alpha 1 for RGB
    void FlipVertically();
};

// A block of whole pixels; y counts rows from the top.
struct ImageRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ImageRect&) const = default;
};

// The smallest block holding every pixel that is not fully transparent (empty if none is). Images
// without alpha are opaque: the whole image.
ImageRect VisibleBounds(const Image& image);

// The next mip level: half the size (at least 1x1), each pixel the rounded mean of the 2x2 block
// above it (of the pixels that exist, at an odd edge). Any channel count.
Image HalfSize(const Image& image);

// The largest image file read (today's are under 16 KB), and the most pixels decoded from one: a small
// file can claim a huge picture.
inline constexpr std::size_t MAX_IMAGE_FILE_BYTES = 16 * 1024 * 1024;
inline constexpr long long MAX_IMAGE_PIXELS = 4096LL * 4096;

// Reads a PNG (or any format stb_image knows) as RGBA. False with a reason on a missing or broken file,
// or one over either limit.
bool LoadPng(const std::string& path, Image& out, std::string* error = nullptr);
// Writes RGB or RGBA. False with a reason when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace engine
