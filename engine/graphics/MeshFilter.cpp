#include "engine/graphics/MeshFilter.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"

namespace engine {

namespace {

constexpr int MAX_SEGMENTS = 256;
// Road markings: each dash 7/16 of the spacing between dash centres (0.7 in 1.6).
constexpr float DASH_FILL = 0.4375f;

// Rings pole to pole for a round primitive with `segments` around: two thirds as many, even (the
// capsule splits them between its ends), as the defaults (24 around, 16 rings) are.
int RingsFor(int segments) {
    return std::max(4, 2 * ((segments + 1) / 3));
}

}  // namespace

std::shared_ptr<Mesh> MeshFilter::Primitive(const std::string& name, int segments) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Mesh>> cache;
    // Out of range counts as the default rather than an error: the shape is still the one asked for.
    if (segments < 0 || segments > MAX_SEGMENTS) segments = 0;
    const auto key = std::make_pair(name, segments);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const bool custom = segments > 0;
    MeshData d;
    if (name == "Cube")
        d = Primitives::Box();
    else if (name == "RoundedCube")
        d = custom ? Primitives::RoundedBox(Vector3::One(), 0.1f, segments) : Primitives::RoundedBox();
    else if (name == "Plane")
        d = Primitives::Plane();
    else if (name == "Quad")
        d = Primitives::Quad();
    else if (name == "Disc")
        d = custom ? Primitives::Disc(segments) : Primitives::Disc();
    else if (name == "Cylinder")
        d = custom ? Primitives::Cylinder(segments) : Primitives::Cylinder();
    else if (name == "Cone")
        d = custom ? Primitives::Cone(segments) : Primitives::Cone();
    else if (name == "Sphere")
        d = custom ? Primitives::Sphere(segments, RingsFor(segments)) : Primitives::Sphere();
    else if (name == "Capsule")
        d = custom ? Primitives::Capsule(segments, RingsFor(segments)) : Primitives::Capsule();
    else if (name == "Dashes")
        d = Primitives::Dashes(custom ? segments : 1, DASH_FILL);
    else
        return nullptr;
    auto m = std::make_shared<Mesh>(std::move(d), MeshUsage::Static);
    cache[key] = m;
    return m;
}

void MeshFilter::Awake() {
    if (sharedMesh || mesh.empty()) return;
    sharedMesh = Primitive(mesh, segments);
    if (!sharedMesh) Log::Error("MeshFilter on '" + gameObject->name + "': unknown mesh '" + mesh + "'");
}

Mesh& MeshFilter::EditableMesh() {
    if (!owned_) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh)
                                : std::make_shared<Mesh>(MeshData{}, MeshUsage::Dynamic);
        owned_ = true;
    }
    return *sharedMesh;
}

}  // namespace engine
