/*
 * Holds RGBA pixels with their sampling settings and stamps each accepted change with a fresh
 * version number. Data derived from the pixels remembers the version it was made from, as the
 * cached visible bounds do here, and is stale once the numbers differ. The factories log input
 * they cannot use and build a checkered texture instead, so callers get a texture rather than
 * null.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/GpuQueue_internal.h"

namespace engine {
namespace {

// Counting starts at 1 so that 0, the initial visibleVersion_ and uploadedVersion, never matches a
// real version. The counter is shared by all textures and atomic, so they can be numbered from
// several threads.
uint64_t NextVersion() {
    static std::atomic<uint64_t> counter{1};
    return counter.fetch_add(1);
}

bool IsUsable(const Image& image) {
    // The cast comes first so that the whole product is computed in size_t; int could overflow for
    // large images.
    return !image.Empty() && image.channels == 4 &&
           image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
}

}  // namespace

Image Texture::FallbackImage() {
    Image image(8, 8, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.SetPixel(x, y, ((x / 2 + y / 2) % 2) ? Color::Black() : Color(1, 0, 1, 1));
    return image;
}

std::shared_ptr<Texture> Texture::FromImage(Image image, TextureSettings settings) {
    if (!IsUsable(image)) {
        Log::Error("Texture: image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                   "x" + std::to_string(image.channels) + " with " + std::to_string(image.pixels.size()) +
                   " bytes is not RGBA; using the fallback texture");
        return std::make_shared<Texture>(FallbackImage(), settings, true);
    }
    return std::make_shared<Texture>(std::move(image), settings);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba,
                                             TextureSettings settings) {
    Image image;
    image.width = width;
    image.height = height;
    // With positive sides, a null pointer leaves the buffer empty and the size check in IsUsable
    // then rejects it. Otherwise rgba must hold width * height * 4 readable bytes.
    if (rgba && width > 0 && height > 0)
        image.pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return FromImage(std::move(image), settings);
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::string& path, TextureSettings settings) {
    Image image;
    std::string error;
    if (!LoadPng(path, image, &error)) {
        Log::Error("Texture: cannot load '" + path + "' (" + error + "); using the fallback texture");
        return std::make_shared<Texture>(FallbackImage(), settings, true);
    }
    return std::make_shared<Texture>(std::move(image), settings);
}

Texture::Texture(Image image, TextureSettings settings, bool fallback)
    : image_(std::move(image)), settings_(settings), fallback_(fallback), version_(NextVersion()) {
    // The constructor is public and can be reached without FromImage, so the RGBA rule is enforced
    // again here.
    if (!IsUsable(image_)) {
        image_ = FallbackImage();
        fallback_ = true;
    }
}

Texture::~Texture() {
    render_internal::QueueDelete(render_internal::GpuKind::Texture, gpu_.name, gpu_.generation);
}

const ImageRect& Texture::VisibleBounds() const {
    if (visibleVersion_ != version_) {
        // The engine:: prefix is needed because this member function hides the free function of
        // the same name.
        visible_ = engine::VisibleBounds(image_);
        visibleVersion_ = version_;
    }
    return visible_;
}

void Texture::SetImage(Image image) {
    // A refused image returns before the version changes, so the cached bounds still fit the
    // pixels that are kept.
    if (!IsUsable(image)) {
        Log::Error("Texture: SetImage needs RGBA pixels; keeping the old image");
        return;
    }
    image_ = std::move(image);
    fallback_ = false;
    version_ = NextVersion();
}

void Texture::SetSettings(TextureSettings settings) {
    settings_ = settings;
    version_ = NextVersion();
}

}  // namespace engine
