/*
 * Hands a point list to the native library and copies back the triangles whose three indices fit
 * that list, so callers can index their own points without further checks. Fewer than 3 points or
 * a missing library result yields an empty vector without a warning.
 */
#include "foundation/native/Triangulate.h"

#include "engine/core/Log.h"
#include "foundation/native/NativeBuffer.h"
#include "foundation/native/NativeEntryPoints.h"

namespace TamselNative {

std::vector<Triangle> Triangulate::FromPoints(const std::vector<engine::Vector2>& points, bool constrained) {
    std::vector<Triangle> triangles;
    if (points.size() < 3) return triangles;
    std::vector<NativeVector2> input;
    input.reserve(points.size());
    for (const engine::Vector2& p : points) input.push_back({p.x, p.y});

    const NativeBuffer<Triangle> result(
        Native::triangulate_points(input.data(), static_cast<int32_t>(input.size()), constrained ? 1 : 0));
    if (!result) return triangles;
    const int count = static_cast<int>(points.size());
    int dropped = 0;
    triangles.reserve(static_cast<size_t>(result.size()));
    for (int i = 0; i < result.size(); ++i) {
        const Triangle& t = result[i];
        // Indices outside the point list would break whoever reads the triangles; drop such a triangle.
        if (t.p0 < 0 || t.p1 < 0 || t.p2 < 0 || t.p0 >= count || t.p1 >= count || t.p2 >= count) {
            // With 4 points the valid indices are 0 to 3, so (1, 2, 4) is counted here and (1, 2,
            // 3) is kept.
            ++dropped;
            continue;
        }
        triangles.push_back({t.p0, t.p1, t.p2});
    }
    // Looks at the library's count, not the kept one: an outline whose triangles were all dropped
    // gets the second warning alone.
    if (constrained && result.size() == 0) {
        engine::Log::Warning(
            "Triangulation: the outline of {} points gave no triangles (it crosses itself or encloses no "
            "area)",
            count);
    }
    if (dropped > 0) {
        engine::Log::Warning("Triangulation: dropped {} triangles whose points lie outside the {} given",
                             dropped, count);
    }
    return triangles;
}

}  // namespace TamselNative
