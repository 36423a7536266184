/*
 * Keeps pictures as one tightly packed byte array and converts them to and from float colours and
 * image files. Pixel access goes through At, which relies on width, height, channels and the size
 * of pixels agreeing, so code that sets these fields directly must change them together, as
 * LoadPng does. LoadPng and WritePng report failure through their result and, if given, an error
 * string.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/BoundedRead.h"

namespace engine {
namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Image::Image(int w, int h, int c, uint8_t fill)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      channels(c),
      pixels(static_cast<size_t>(width) * height * c, fill) {}

void Image::SetPixel(int x, int y, Color c) {
    uint8_t* p = At(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    if (channels == 4) p[3] = ToByte(c.a);
}

Color Image::GetPixel(int x, int y) const {
    const uint8_t* p = At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels == 4 ? p[3] / 255.0f : 1.0f};
}

// Swaps rows from the outside in through a one-row buffer. With 5 rows, 0 and 4 then 1 and 3
// change places, and row 2 stays.
void Image::FlipVertically() {
    const size_t row = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &pixels[y * row];
        uint8_t* b = &pixels[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

ImageRect VisibleBounds(const Image& image) {
    if (image.Empty()) return {};
    if (image.channels != 4) return {0, 0, image.width, image.height};
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y)[3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            // Rows are visited in increasing order, so the latest visible row is also the lowest
            // and needs no max.
            bottom = y;
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

Image HalfSize(const Image& image) {
    if (image.Empty()) return Image(0, 0, image.channels);
    Image half(std::max(image.width / 2, 1), std::max(image.height / 2, 1), image.channels);
    for (int y = 0; y < half.height; ++y) {
        const int y0 = y * 2, y1 = std::min(y0 + 1, image.height - 1);
        for (int x = 0; x < half.width; ++x) {
            // The clamp takes effect only when the image is one pixel wide; x1 then equals x0 and
            // the column is counted once, in both n and the sum.
            const int x0 = x * 2, x1 = std::min(x0 + 1, image.width - 1);
            const int n = (x1 != x0 ? 2 : 1) * (y1 != y0 ? 2 : 1);
            uint8_t* out = half.At(x, y);
            for (int c = 0; c < image.channels; ++c) {
                int sum = image.At(x0, y0)[c];
                if (x1 != x0) sum += image.At(x1, y0)[c];
                if (y1 != y0) sum += image.At(x0, y1)[c];
                if (x1 != x0 && y1 != y0) sum += image.At(x1, y1)[c];
                // Adding n / 2 rounds to nearest: 1, 2, 2 and 2 sum to 7, and (7 + 2) / 4 gives 2
                // where plain division gives 1.
                out[c] = static_cast<uint8_t>((sum + n / 2) / n);
            }
        }
    }
    return half;
}

bool LoadPng(const std::string& path, Image& out, std::string* error) {
    std::string bytes;
    if (ReadFileBounded(path, MAX_IMAGE_FILE_BYTES, bytes, error) != ReadOutcome::Ok) return false;
    const auto* begin = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    // The size is checked before decoding, so an oversized picture is refused before its pixels
    // are unpacked. The product is taken in long long because w * h can exceed an int.
    if (stbi_info_from_memory(begin, length, &w, &h, &n) &&
        static_cast<long long>(w) * h > MAX_IMAGE_PIXELS) {
        if (error)
            *error = path + ": " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
                     std::to_string(MAX_IMAGE_PIXELS);
        return false;
    }
    stbi_uc* data = stbi_load_from_memory(begin, length, &w, &h, &n, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        return false;
    }
    // The image is written only from here on, so a failed load leaves the caller's picture as it
    // was.
    out.width = w;
    out.height = h;
    out.channels = 4;
    out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    // stb_image_write reads height rows of width * channels bytes straight from the pointer, so
    // the array must have exactly that size.
    if (image.Empty() || (image.channels != 3 && image.channels != 4) ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.channels) {
        if (error) *error = "no pixels to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                        image.width * image.channels)) {
        if (error) *error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace engine
