/*
 * Turns styled strings into textures with SDL_ttf. Render builds a byte key from the text and
 * rounded style and looks it up in the cache; on a miss it rasterises white glyph masks,
 * composites shadow, outline and fill into one image, and stores the result. HasFont starts the
 * library and settles the font path on first use, and Render goes through it before touching a
 * font. Measure takes its size from Render's texture, or estimates one. Impl holds the library
 * table, open fonts and cache.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/TextRendererTtf.h"

namespace engine {
namespace {

const char* const FALLBACK_FONTS[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    DEFAULT_FONT_PATH,
};
// Reaching this count closes all open fonts at once; an outlined label takes two entries, one per
// outline width.
constexpr size_t MAX_OPEN_FONTS = 24;

// An alpha mask of rendered glyphs.
struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

// Takes ownership of the surface and frees it on every path, so a render result can be passed
// straight in; null gives false.
bool ToMask(SDL_Surface* surface, Mask& out) {
    if (!surface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, which can exceed width * 4. RGBA32 fixes the byte order as R,
        // G, B, A, so alpha is byte 3 on any platform.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y) * out.width + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Straight-alpha "over" of a tinted mask onto the image at (ox, oy).
void Composite(Image& image, const Mask& mask, int ox, int oy, Color color) {
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            int ix = x + ox, iy = y + oy;
            if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) continue;
            float sa = mask.alpha[static_cast<size_t>(y) * mask.width + x] / 255.0f * color.a;
            // Also protects the division in mix: past this point oa is at least sa, hence above
            // zero.
            if (sa <= 0) continue;
            uint8_t* p = image.At(ix, iy);
            float da = p[3] / 255.0f;
            // For example, sa 0.5 over da 0.5 gives oa 0.75, and the new colour weighs 0.5 / 0.75,
            // two thirds of the result.
            float oa = sa + da * (1 - sa);
            auto mix = [&](float s, uint8_t d) {
                return static_cast<uint8_t>(std::lround((s * sa + d / 255.0f * da * (1 - sa)) / oa * 255.0f));
            };
            p[0] = mix(color.r, p[0]);
            p[1] = mix(color.g, p[1]);
            p[2] = mix(color.b, p[2]);
            p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
    }
}

void AppendBytes(std::string& key, const void* data, size_t n) {
    key.append(static_cast<const char*>(data), n);
}

}  // namespace

struct TextRenderer::Impl {
    bool triedOpen = false;
    const text_internal::TtfApi* ttf = nullptr;      // set once SDL_ttf is loaded and started
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (pixel size, outline)
    using Entry = std::pair<std::string, std::shared_ptr<Texture>>;
    std::list<Entry> lru;  // most recent first
    // Holds list iterators, which stay valid while other entries are moved, added or erased.
    std::unordered_map<std::string, std::list<Entry>::iterator> index;

    // Fonts have to be closed while the library is still running, so quit comes last.
    ~Impl() {
        CloseFonts();
        if (ttf) ttf->quit();
    }
    void CloseFonts() {
        for (auto& [key, font] : fonts)
            ttf->closeFont(font);
        fonts.clear();
    }
};

TextRenderer::TextRenderer(std::string fontPath, size_t cacheCapacity)
    : impl_(std::make_unique<Impl>()),
      requestedPath_(std::move(fontPath)),
      capacity_(std::max<size_t>(cacheCapacity, 1)) {}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::HasFont() {
    // The first attempt decides for the object's lifetime; later calls only report whether a path
    // was found.
    if (impl_->triedOpen) return !activePath_.empty();
    impl_->triedOpen = true;
    std::string error;
    const text_internal::TtfApi* ttf = text_internal::LoadTtf(&error);
    if (ttf && ttf->init() != 0) error = SDL_GetError();
    if (!error.empty()) {
        Log::Error("TextRenderer: cannot start SDL_ttf (" + error + "); text will not be drawn");
        return false;
    }
    // Assigned only after init succeeded, so the destructor calls quit only on a started library.
    impl_->ttf = ttf;
    // Opens and closes the file just to see whether it loads; Render opens it again at the sizes
    // it needs.
    auto opens = [ttf](const std::string& path) {
        TTF_Font* f = ttf->openFont(path.c_str(), 16);
        if (f) ttf->closeFont(f);
        return f != nullptr;
    };
    if (opens(requestedPath_)) {
        activePath_ = requestedPath_;
        return true;
    }
    // Saved now because failed fallback attempts may overwrite SDL's error text.
    std::string reason = SDL_GetError();
    for (const char* fallback : FALLBACK_FONTS) {
        if (fallback != requestedPath_ && opens(fallback)) {
            activePath_ = fallback;
            Log::Error("TextRenderer: cannot open font '" + requestedPath_ + "' (" + reason + "); using '" +
                       activePath_ + "'");
            return true;
        }
    }
    Log::Error("TextRenderer: cannot open font '" + requestedPath_ + "' (" + reason +
               ") nor any fallback; text will not be drawn");
    return false;
}

std::shared_ptr<Texture> TextRenderer::Render(std::string_view text, const TextStyle& style) {
    if (text.empty() || !HasFont()) return nullptr;
    const int size = std::max(1, static_cast<int>(std::lround(style.size)));
    const int outline = std::max(0, static_cast<int>(std::lround(style.outline)));
    const int shadowX = static_cast<int>(std::lround(style.shadowOffset.x));
    const int shadowY = static_cast<int>(std::lround(style.shadowOffset.y));
    // Tested on the rounded offset: (0.4, 0.4) rounds to (0, 0) and draws no shadow.
    const bool shadow = (shadowX || shadowY) && style.shadowColor.a > 0;

    std::string key(text);
    key.push_back('\0');
    const int ints[] = {size, outline, shadow ? shadowX : 0, shadow ? shadowY : 0,
                        static_cast<int>(style.hAlign)};
    AppendBytes(key, ints, sizeof ints);
    AppendBytes(key, &style.color, sizeof style.color);
    // Unused colours stay out of the key, so labels differing only in those share an entry.
    if (outline) AppendBytes(key, &style.outlineColor, sizeof style.outlineColor);
    if (shadow) AppendBytes(key, &style.shadowColor, sizeof style.shadowColor);
    if (auto it = impl_->index.find(key); it != impl_->index.end()) {
        // Splicing relinks the node at the front without copying, and the iterator in the index
        // stays valid.
        impl_->lru.splice(impl_->lru.begin(), impl_->lru, it->second);
        return it->second->second;
    }

    auto font = [this](int px, int outlinePx) -> TTF_Font* {
        auto k = std::make_pair(px, outlinePx);
        if (auto it = impl_->fonts.find(k); it != impl_->fonts.end()) return it->second;
        // Invalidates every font pointer handed out before; raster is finished with its font
        // before it asks for another.
        if (impl_->fonts.size() >= MAX_OPEN_FONTS) impl_->CloseFonts();
        TTF_Font* f = impl_->ttf->openFont(activePath_.c_str(), px);
        if (!f) return nullptr;
        impl_->ttf->setFontOutline(f, outlinePx);
        impl_->fonts[k] = f;
        return f;
    };
    // A string_view need not end in a null character, which the C call requires.
    const std::string utf8(text);
    auto raster = [&](int outlinePx, Mask& out) {
        TTF_Font* f = font(size, outlinePx);
        if (!f) return false;
        impl_->ttf->setFontWrappedAlign(f, style.hAlign == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                           : style.hAlign == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                           : TTF_WRAPPED_ALIGN_CENTER);
        // White glyphs leave the shape in alpha alone, tinted later by Composite. Wrap width 0
        // breaks lines only at newlines.
        return ToMask(impl_->ttf->renderUtf8BlendedWrapped(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}, 0),
                      out);
    };

    std::shared_ptr<Texture> texture;
    Mask fill, rim;
    if (raster(0, fill) && (!outline || raster(outline, rim))) {
        // The outlined glyphs are `outline` pixels larger on every side; the fill sits inside them.
        const Mask& body = outline ? rim : fill;
        const int sx = shadow ? shadowX : 0, sy = shadow ? -shadowY : 0;  // image rows run down
        // The body shifts only when the shadow reaches left or up. Offset (-3, -2) gives sx -3, sy
        // 2, bx 3, by 0: the shadow lands at (0, 2), the body at (3, 0), and the image grows by 3
        // by 2.
        const int bx = std::max(0, -sx), by = std::max(0, -sy);
        Image image(body.width + std::abs(sx), body.height + std::abs(sy), 4, 0);
        // Transparent pixels take the outermost colour so bilinear edges do not darken or lighten.
        Color edge = shadow ? style.shadowColor : (outline ? style.outlineColor : style.color);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.SetPixel(x, y, Color(edge.r, edge.g, edge.b, 0));
        // Painted back to front; the shadow uses the outlined shape when there is one.
        if (shadow) Composite(image, body, bx + sx, by + sy, style.shadowColor);
        if (outline) Composite(image, rim, bx, by, style.outlineColor);
        Composite(image, fill, bx + outline, by + outline, style.color);
        texture = std::make_shared<Texture>(std::move(image),
                                            TextureSettings{FilterMode::Bilinear, WrapMode::Clamp, false});
        ++rasterCount_;
    } else {
        Log::Error("TextRenderer: cannot render '" + utf8 + "' (" + SDL_GetError() + ")");
    }

    // Failures are cached too, so a bad string logs once rather than every frame.
    impl_->lru.emplace_front(std::move(key), texture);
    // The key was moved into the list entry, so it is read back from there.
    impl_->index[impl_->lru.front().first] = impl_->lru.begin();
    while (impl_->lru.size() > capacity_) {
        // Erased from the index first, since the key lives in the entry about to be popped.
        impl_->index.erase(impl_->lru.back().first);
        impl_->lru.pop_back();
    }
    return texture;
}

// Measuring an uncached label rasterises and caches it, so a following Render with the same style
// finds it. The estimate also serves when rendering failed.
Vector2 TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    if (text.empty()) return {};
    if (std::shared_ptr<Texture> t = Render(text, style))
        return {static_cast<float>(t->Width()), static_cast<float>(t->Height())};
    // Rough but stable, so layout still works without a font.
    size_t lines = 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    size_t longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts once.
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    // Size 20 without outline, lines of 2 and 3 characters: width 37.2 becomes 38, height 46.8
    // becomes 47.
    return {std::ceil(style.size * 0.62f * longest + 2 * style.outline),
            std::ceil(style.size * 1.17f * lines + 2 * style.outline)};
}

size_t TextRenderer::CacheSize() const {
    return impl_->lru.size();
}

// Open fonts and the raster count are kept; textures still held by callers live on.
void TextRenderer::ClearCache() {
    impl_->lru.clear();
    impl_->index.clear();
}

}  // namespace engine
