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
    // "Cube", "RoundedCube", "Plane", "Quad", "Disc", "Cylinder", "Cone", "Sphere", "Capsule", "Dashes",
    // or empty.
    std::string mesh;
    // Steps around a round primitive (per quarter round for RoundedCube), or the number of dashes; 0 is
    // the primitive's own default. Small objects need few: a head a few pixels across does not need
    // hundreds of triangles, and a road's markings are one object rather than one per dash.
    int segments = 0;

    void Awake() override;
    // Shared between every object that shows the same primitive.
    std::shared_ptr<Mesh> sharedMesh;
    // This object's own mesh to change (copied from the shared one on first use), like a dynamic mesh.
    Mesh& EditableMesh();

    // Shared per name and segment count; null for an unknown name.
    static std::shared_ptr<Mesh> Primitive(const std::string& name, int segments = 0);
    static void Reflect(Reflector<MeshFilter>& r) {
        r.Field("mesh", &MeshFilter::mesh).Field("segments", &MeshFilter::segments);
    }

private:
    bool owned_ = false;
};

}  // namespace engine
