#include "engine/graphics/MeshFilter.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::Primitive(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    MeshData d;
    if (name == "Cube")
        d = Primitives::Box();
    else if (name == "RoundedCube")
        d = Primitives::RoundedBox();
    else if (name == "Plane")
        d = Primitives::Plane();
    else if (name == "Quad")
        d = Primitives::Quad();
    else if (name == "Disc")
        d = Primitives::Disc();
    else if (name == "Cylinder")
        d = Primitives::Cylinder();
    else if (name == "Cone")
        d = Primitives::Cone();
    else if (name == "Sphere")
        d = Primitives::Sphere();
    else if (name == "Capsule")
        d = Primitives::Capsule();
    else
        return nullptr;
    auto m = std::make_shared<Mesh>(std::move(d), MeshUsage::Static);
    cache[name] = m;
    return m;
}

void MeshFilter::Awake() {
    if (sharedMesh || mesh.empty()) return;
    sharedMesh = Primitive(mesh);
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
