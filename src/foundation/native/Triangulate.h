#pragma once
// Triangulation of a point list by the native library; the patrol areas cover their outline with it.

#include <vector>

#include "engine/core/Math.h"
#include "native_impl.h"

namespace TamselNative {

using Triangle = ::Triangle;

class Triangulate {
public:
    // Fewer than 3 points give no triangles without calling the library. `constrained`: the points are
    // a closed outline of either winding and its inside is covered; otherwise their convex hull.
    static std::vector<Triangle> FromPoints(const std::vector<engine::Vector2>& points, bool constrained);
};

}  // namespace TamselNative
