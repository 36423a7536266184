// The geometry of a route preview, flat on the ground in vertex colours so that every car's route
// goes out in one draw: dashes along the line, an arrowhead where it ends, a ring round its finish.
#pragma once

#include <span>

#include "engine/math/Vector.h"
#include "engine/render/MeshData.h"

namespace trailtown {

struct RouteMarks {
    float width = 0.24f;  // of a dash
    float dash = 0.36f;
    float gap = 0.2f;
    float lift = 0.012f;  // above the line, clear of the road's own markings
    float ringOuter = 0.5f;
    float ringInner = 0.37f;
    float fillAlpha = 0.35f;  // of the disc inside the ring, against the ring's own
    int ringSegments = 24;
    float arrowLength = 0.45f;
    float arrowWidth = 0.56f;
};

// Dashes along `line` (the first starts at its first point) and the arrowhead that ends it `endGap`
// short of its last point, in `color`.
void AppendRouteDashes(std::span<const engine::Vector3> line, engine::Color color, float endGap,
                       const RouteMarks& marks, engine::MeshData& out);
// A flat ring round `centre` with a fainter disc inside, in `color`.
void AppendFinishRing(engine::Vector3 centre, engine::Color color, const RouteMarks& marks,
                      engine::MeshData& out);

}  // namespace trailtown
