// The scene JSON shapes the level pipeline writes (tools/levels/objects.py), for the generated boards'
// templates; only the levelgen sources include it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace trailtown::levelgen::scene {

using Json = nlohmann::ordered_json;

inline constexpr int DISC_SEGMENTS = 24;

inline Json Obj(const std::string& name) {
    Json o;
    o["name"] = name;
    return o;
}

inline Json Ref(const std::string& id) {
    return Json{{"ref", id}};
}

inline Json Tpl(const std::string& name) {
    return Json{{"template", name}};
}

inline Json Vec(double a, double b, double c) {
    return Json::array({a, b, c});
}

// A position, scale or rotation left out stays a null Json, and zero segments means no count was
// given; MakeVisual omits such keys instead of writing nulls or zeros.
struct Visual {
    std::string name, mesh, material;
    Json position = {}, scale = {}, rotation = {};
    bool shadow = false;
    int segments = 0;
};

// The object has two components, mesh first and renderer second. Keys keep the order in which they
// are added, because Json is the ordered variant, so moving these statements changes the written
// text.
inline Json MakeVisual(const Visual& v) {
    Json mf = {{"type", "MeshFilter"}, {"mesh", v.mesh}};
    if (v.segments) mf["segments"] = v.segments;
    Json mr = {{"type", "MeshRenderer"}, {"material", v.material}};
    if (v.shadow) mr["castShadow"] = true;
    Json o = Obj(v.name);
    o["components"] = Json::array({mf, mr});
    if (!v.position.is_null()) o["position"] = v.position;
    if (!v.scale.is_null()) o["scale"] = v.scale;
    if (!v.rotation.is_null()) o["rotation"] = v.rotation;
    return o;
}

// The diameter is divided by ten for the plane's x and z scale, so 5 gives 0.5, 1, 0.5.
inline Json Glow(const std::string& name, const std::string& material, Json position, double diameter) {
    return MakeVisual({name, "Plane", material, std::move(position), Vec(diameter / 10, 1, diameter / 10)});
}

// Fields are copied in after the type and colour, so a "startColor" among them replaces the
// argument.
inline Json Particles(const std::string& color, Json fields) {
    Json p = {{"type", "ParticleSystem"}, {"startColor", color}};
    for (auto& [key, value] : fields.items())
        p[key] = value;
    return p;
}

}  // namespace trailtown::levelgen::scene
