// The mesh an object shows: a named primitive from scene data, or one built by code (the trail ribbon).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    // "Cube", "RoundedCube", "Plane", "Quad", "Disc", "Cylinder", "Cone", "Sphere", "Capsule", or empty.
    std::string mesh;

    void Awake() override;
    // Shared between every object that shows the same primitive.
    std::shared_ptr<Mesh> sharedMesh;
    // This object's own mesh to change (copied from the shared one on first use), like a dynamic mesh.
    Mesh& EditableMesh();

    static std::shared_ptr<Mesh> Primitive(const std::string& name);
    static void Reflect(Reflector<MeshFilter>& r) { r.Field("mesh", &MeshFilter::mesh); }

private:
    bool owned_ = false;
};

}  // namespace engine
