#pragma once
// Turns authored outlines into convex pieces the physics engine accepts: repeated, invalid
// and collinear points are dropped, the winding is made counter-clockwise, the outline is
// cut into triangles by ear clipping and neighbouring triangles are merged back into convex
// pieces of at most `maxVertices` corners.

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PolygonDecomposition {
public:
    using Polygon = std::vector<Vector2>;

    // Points closer than `weld` merge; the result is counter-clockwise, or empty when less
    // than a triangle of area remains.
    static Polygon Clean(std::span<const Vector2> outline, float weld);

    // Appends the convex pieces of one outline to `out`; false when part of the outline had to
    // be left out (it crosses itself or collapses to a line).
    static bool Decompose(std::span<const Vector2> outline, int maxVertices, float weld,
                          std::vector<Polygon>& out);

    // Twice the signed area; positive for counter-clockwise outlines.
    static float SignedArea2(std::span<const Vector2> polygon);
    static bool IsConvex(std::span<const Vector2> polygon);
};

}  // namespace engine
