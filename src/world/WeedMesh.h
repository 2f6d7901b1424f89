#pragma once
// The weed's mesh, built once: each blade a strip of quads from root to tip, closed by a half-
// disc cap. Vertices hold no world positions. Per vertex:
//   position: x across the blade (width units, negative on the left), y along it (the cap
//             only), z between its control point and the next (0..1);
//   uv0:      side (-1 left, +1 right and cap rim, 0 cap centre), fraction of the blade's
//             length, distance along the blade, 0;
//   colour:   control point index (weed-wide), width at the row, 0, and 0 on the root row.
// The weed shader places them from "_WeedBones" (per control point: local x, y and the unit
// direction of the segment starting there) and hides rows by "_WeedWeight".
// PlaceWeedVertex is the shader's placement on the CPU: tests and tools read meshes with it.

#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Tamsel {

struct WeedBlade;

struct WeedMeshData {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector4> uvs;
    std::vector<engine::Color> colors;
    std::vector<int> triangles;
};

class WeedMesh {
public:
    // The half circle of the cap, from (-1, 0) through (0, 1) to (1, 0).
    static const std::array<engine::Vector2, 8>& CapCoords();

    // Sub-segments of one segment: three per world unit, 1 to 30; 1 on a blade not drawn.
    static int SubSegmentCount(float segmentLength, bool rendered);
    // Vertex and triangle lists of the blades, whose segments, widths and caps are set up.
    static WeedMeshData Build(std::span<const WeedBlade> blades);
    static int VertexCount(std::span<const WeedBlade> blades);

    // Where the shader puts a vertex, in the weed's local space; (0, 0) width where the
    // control point is hidden.
    static engine::Vector2 PlaceVertex(std::span<const engine::Vector4> bones, std::span<const float> weights,
                                       const engine::Vector3& position, const engine::Color& color);
};

}  // namespace Tamsel
