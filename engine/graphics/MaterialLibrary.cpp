/*
 * Turns material names into shared Material objects. Get looks in a process-wide cache first; on a
 * miss it reads the JSON file and hands the text to Parse, which fills the material member by
 * member and fetches textures through NamedTexture, with a cache of its own. Parse reports
 * failures as text, and Get turns them into a log line and a fallback material, so its callers
 * receive a usable object either way.
 */
#include "engine/graphics/MaterialLibrary.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/ColorText.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/render/ProceduralTextures.h"

namespace engine {
namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<Material>> materials;
    std::map<std::string, std::shared_ptr<Texture>> textures;
};

// Built on first use, so it is ready however early in the program a material is asked for.
Cache& C() {
    static Cache c;
    return c;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) return ParseHexColor(j.get<std::string>(), out);
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [0.5, 0.5, 0.5] comes out opaque. Numbers are taken as they are,
        // neither scaled nor clamped.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

}  // namespace

// Generated textures are built on first request and then shared. An unknown name is not cached. A
// file name needs something before \".png\" and must not contain \"..\", which keeps it from
// climbing out of the content folder.
std::shared_ptr<Texture> MaterialLibrary::NamedTexture(const std::string& name, std::string* error) {
    Cache& c = C();
    if (auto it = c.textures.find(name); it != c.textures.end()) return it->second;
    std::shared_ptr<Texture> t;
    if (name == "checker")
        t = Texture::FromImage(Procedural::Checker(64, 8, Color::White(), Color(0.85f, 0.85f, 0.85f)));
    else if (name == "glow")
        t = Texture::FromImage(Procedural::RadialGlow(64));
    else if (name == "circle")
        t = Texture::FromImage(Procedural::Circle(64));
    else if (name == "panel")
        t = Texture::FromImage(Procedural::RoundedRect(64, 64, 16));
    else if (name == "trail-arrows")
        t = Texture::FromImage(Procedural::TrailStrip(64, 64, Procedural::TrailPattern::Arrows));
    else if (name == "trail-dashes")
        t = Texture::FromImage(Procedural::TrailStrip(64, 64, Procedural::TrailPattern::Dashes));
    else if (name.size() > 4 && name.ends_with(".png") && name.find("..") == std::string::npos)
        t = Texture::FromPngFile(Content::Path(name));
    else {
        if (error) *error = "unknown texture '" + name + "'";
        return nullptr;
    }
    c.textures[name] = t;
    return t;
}

// Stops at the first bad or unknown member, so a misspelt key is an error rather than silently
// ignored. Members handled before that point have already changed m.
bool MaterialLibrary::Parse(const std::string& text, const std::string& file, Material& m,
                            std::string* error) {
    auto fail = [&](const std::string& where, const std::string& why) {
        if (error) *error = file + ": " + where + ": " + why;
        return false;
    };
    // The false turns exceptions off: malformed text gives a discarded value, tested on the next
    // line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("/", "not a JSON object");
    // Kept aside until the loop ends, because the surface type depends on both members together,
    // and optional because absent differs from false.
    std::optional<bool> transparent, background;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const auto& v = it.value();
        if (k == "color") {
            if (!ReadColor(v, m.color)) return fail("/color", "expected \"#RRGGBB\" or [r, g, b(, a)]");
        } else if (k == "texture") {
            if (!v.is_string()) return fail("/texture", "expected a texture name");
            std::string why;
            m.mainTexture = NamedTexture(v, &why);
            if (!m.mainTexture) return fail("/texture", why);
        } else if (k == "textureScale" || k == "textureOffset") {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                return fail("/" + k, "expected [x, y]");
            Vector2 s{v[0].get<float>(), v[1].get<float>()};
            (k == "textureScale" ? m.textureScale : m.textureOffset) = s;
        } else if (k == "lit" || k == "transparent" || k == "background" || k == "twoSided") {
            if (!v.is_boolean()) return fail("/" + k, "expected true or false");
            if (k == "lit") m.lit = v;
            if (k == "transparent") transparent = v;
            if (k == "background") background = v;
            if (k == "twoSided") m.twoSided = v;
        } else if (k == "sortOrder") {
            if (!v.is_number_integer()) return fail("/sortOrder", "expected an integer");
            m.sortOrder = v;
        } else {
            return fail("/" + k, "unknown member");
        }
    }
    if (transparent.value_or(false) && background.value_or(false))
        return fail("/background", "a material is either transparent or background, not both");
    // With neither member present m keeps the surface it came with; an explicit false for one,
    // without a true for the other, makes it Opaque.
    if (transparent || background)
        m.surface = background.value_or(false)    ? SurfaceType::Background
                    : transparent.value_or(false) ? SurfaceType::Transparent
                                                  : SurfaceType::Opaque;
    return true;
}

std::shared_ptr<Material> MaterialLibrary::Get(const std::string& name) {
    Cache& c = C();
    if (auto it = c.materials.find(name); it != c.materials.end()) return it->second;
    auto m = std::make_shared<Material>();
    std::string text, error;
    std::string path = Content::Path("materials/" + name + ".json");
    // The name is checked before any file is touched, and a slash is refused so that it stays
    // within the materials folder. A refused name leaves error empty, hence the \"bad name\" text
    // below.
    if (name.empty() || name.find('/') != std::string::npos ||
        !Content::ReadText(path, MAX_FILE_BYTES, text, &error) || !Parse(text, path, *m, &error)) {
        // Parse may have set some members before it failed, so the material is reset to defaults
        // before it gets the fallback colour.
        Log::Error("Material '" + name + "': " + (error.empty() ? "bad name" : error));
        *m = Material{};
        m->color = Color(1, 0, 1);  // loud on purpose
    }
    // The fallback is cached as well, so a corrected file is not picked up until Clear is called.
    c.materials[name] = m;
    return m;
}

// Drops only the cache's own references: objects holding a material keep it alive, while the next
// Get for that name builds a separate one.
void MaterialLibrary::Clear() {
    C().materials.clear();
    C().textures.clear();
}

}  // namespace engine
