// Labels as textures (SDL2_ttf): a string in a style becomes one RGBA texture, cached by text and
// style in a bounded least-recently-used cache, so redrawing the same label each frame is free.
// A changing number (a countdown) costs one rasterisation per new value. Works without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {

inline constexpr const char* DEFAULT_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextRenderer {
public:
    // The font opens on first use. If it is missing, an error is logged once and the first installed
    // fallback (DejaVu Sans, then DejaVu Sans Bold) is used; with no font at all, nothing is drawn.
    explicit TextRenderer(std::string fontPath = DEFAULT_FONT_PATH, size_t cacheCapacity = 256);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The label's texture: glyphs, outline and shadow, top row first; "\n" starts a new line, aligned
    // by style.hAlign. Null for empty text or with no font. The texture may outlive its cache entry.
    std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style);
    // Size in pixels of what Render gives; estimated from the size when there is no font.
    Vector2 Measure(std::string_view text, const TextStyle& style);

    bool HasFont();
    // The font file in use; empty before first use or with no font.
    const std::string& FontPath() const { return activePath_; }
    size_t CacheSize() const;
    size_t CacheCapacity() const { return capacity_; }
    // Strings rasterised so far (cache misses).
    uint64_t RasterCount() const { return rasterCount_; }
    void ClearCache();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string requestedPath_;
    std::string activePath_;
    size_t capacity_;
    uint64_t rasterCount_ = 0;
};

}  // namespace engine
