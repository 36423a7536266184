// Textures: an RGBA image kept on the CPU and uploaded by the renderer on first use (and after
// SetImage), so textures can be made before a GL context exists and cost nothing in headless mode.
// uv (0,0) samples the image's bottom-left pixel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

struct TextureSettings {
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    bool mipmaps = true;  // smoother at a distance (ground and trail); off for UI and text
};

class Texture {
public:
    // RGBA images only; anything else logs an error and gives the fallback texture's pixels.
    static std::shared_ptr<Texture> FromImage(Image image, TextureSettings settings = {});
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                               TextureSettings settings = {});
    // A missing or broken file logs an error and gives the fallback (IsFallback() is true).
    static std::shared_ptr<Texture> FromPngFile(const std::string& path, TextureSettings settings = {});
    // Magenta and black checks, impossible to mistake for art.
    static Image FallbackImage();

    Texture(Image image, TextureSettings settings, bool fallback = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Image& GetImage() const { return image_; }
    const TextureSettings& Settings() const { return settings_; }
    bool IsFallback() const { return fallback_; }

    // Of the image, worked out once per version: what a draw of the whole texture can be cut to.
    const ImageRect& VisibleBounds() const;

    void SetImage(Image image);
    void SetSettings(TextureSettings settings);
    uint64_t Version() const { return version_; }

    // GPU object, managed by the renderer.
    struct GpuState {
        unsigned name = 0;
        int width = 0;
        int height = 0;
        uint64_t uploadedVersion = 0;
        uint32_t generation = 0;
    };
    GpuState& Gpu() const { return gpu_; }

private:
    Image image_;
    TextureSettings settings_;
    bool fallback_;
    uint64_t version_;
    mutable GpuState gpu_;
    mutable ImageRect visible_;
    mutable uint64_t visibleVersion_ = 0;
};

}  // namespace engine
