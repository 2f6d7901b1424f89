/*
 * Turns set-up blades into one vertex and triangle list, and repeats on the CPU the placement that
 * poses it. Build walks the blades in order with a running control point index, so its vertices
 * refer to the weed's bone and weight arrays by position: n segments take n + 1 entries, blade
 * after blade. PlaceVertex reads such a vertex back, blending the bone named in its colour with
 * the next one by z. The segments, widths, caps and sub-segment totals of the blades must be final
 * before Build runs.
 */
#include "world/WeedMesh.h"

#include <algorithm>
#include <cmath>

#include "foundation/Trigonometrics.h"
#include "world/WeedBehaviour.h"

namespace Tamsel {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// The step is a seventh of a half turn, so the 8 points span exactly the 7 triangles of the cap
// fan.
const std::array<Vector2, 8>& WeedMesh::CapCoords() {
    static const std::array<Vector2, 8> coords = [] {
        std::array<Vector2, 8> c;
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.44879898f;
            c[static_cast<size_t>(i)] = {-Trigonometrics::Cos(a), Trigonometrics::Sin(a)};
        }
        return c;
    }();
    return coords;
}

int WeedMesh::SubSegmentCount(float segmentLength, bool rendered) {
    // Written as a negated comparison so that a NaN length also ends here, not in the integer
    // conversion.
    if (!rendered || !(segmentLength > 0.0f)) return WeedBehaviour::MinSubsegmentCount;
    // Large lengths clamp before the conversion, so it never overflows.
    const float n = std::min(segmentLength * WeedBehaviour::WeedMeshDensity,
                             static_cast<float>(WeedBehaviour::MaxSubsegmentCount));
    // The conversion truncates: a length of 2.5 gives 7.5 and so 7 sub-segments, while 0.2 gives
    // 0.6, truncates to 0 and is raised to 1.
    return std::clamp(static_cast<int>(n), WeedBehaviour::MinSubsegmentCount,
                      WeedBehaviour::MaxSubsegmentCount);
}

// Each sub-segment starts one row of two vertices, the tip adds a row, and a cap adds its centre
// and 8 rim points. A capped blade of 7 sub-segments has 14 + 2 + 9 = 25 vertices.
int WeedMesh::VertexCount(std::span<const WeedBlade> blades) {
    int count = 0;
    for (const WeedBlade& b : blades) count += 2 * b.subSegmentCount + 2 + (b.hasCap ? 9 : 0);
    return count;
}

WeedMeshData WeedMesh::Build(std::span<const WeedBlade> blades) {
    WeedMeshData mesh;
    const size_t vertices = static_cast<size_t>(VertexCount(blades));
    mesh.positions.reserve(vertices);
    mesh.uvs.reserve(vertices);
    mesh.colors.reserve(vertices);
    auto vertex = [&](Vector3 p, Vector4 uv, Color c) {
        mesh.positions.push_back(p);
        mesh.uvs.push_back(uv);
        mesh.colors.push_back(c);
    };

    int controlPoint = 0;
    for (const WeedBlade& blade : blades) {
        const int base = static_cast<int>(mesh.positions.size());
        const int n = static_cast<int>(blade.segments.size());
        float distance = 0.0f, fraction = 0.0f, alpha = 0.0f;
        auto width = [&](int i) {
            return i < static_cast<int>(blade.segmentWidths.size())
                       ? blade.segmentWidths[static_cast<size_t>(i)]
                       : 0.0f;
        };
        for (int d = 0; d < n; ++d) {
            const WeedSegment& segment = *blade.segments[static_cast<size_t>(d)];
            const int s = std::max(1, segment.subSegmentCount);
            const float w0 = width(d), w1 = width(d + 1);
            const float cp = static_cast<float>(controlPoint + d);
            // A blade of no length spreads no fraction, so it never divides by zero.
            const float share = blade.length > 0.0f ? segment.length / blade.length : 0.0f;
            for (int k = 0; k < s; ++k) {
                // t stops short of 1, because a segment's end row is the next segment's first row.
                // With s = 4 the rows lie at 0, 0.25, 0.5 and 0.75.
                const float t = static_cast<float>(k) / static_cast<float>(s);
                const float u = w0 + (w1 - w0) * t;
                // Distance, fraction and alpha advance only after the row is written, so the root
                // row carries 0 in all three.
                vertex({-u, 0.0f, t}, {-1.0f, fraction, distance, 0.0f}, {cp, u, 0.0f, alpha});
                vertex({u, 0.0f, t}, {1.0f, fraction, distance, 0.0f}, {cp, u, 0.0f, alpha});
                distance += segment.length / static_cast<float>(s);
                fraction += share / static_cast<float>(s);
                alpha = 1.0f;
            }
        }
        // The tip row hangs from the last segment's start at z = 1.
        const float wn = width(n);
        const float tipPoint = static_cast<float>(controlPoint + std::max(0, n - 1));
        const Color tipColor{tipPoint, wn, 0.0f, 1.0f};
        vertex({-wn, 0.0f, 1.0f}, {-1.0f, fraction, distance, 0.0f}, tipColor);
        vertex({wn, 0.0f, 1.0f}, {1.0f, fraction, distance, 0.0f}, tipColor);
        if (blade.hasCap) {
            vertex({0.0f, 0.0f, 1.0f}, {0.0f, fraction, distance, 0.0f}, tipColor);
            // The rim ends lie on the tip row but are vertices of their own, since the left one
            // needs side 1 where the strip has -1.
            for (const Vector2& c : CapCoords())
                vertex({wn * c.x, wn * c.y, 1.0f}, {1.0f, fraction, distance, 0.0f}, tipColor);
        }

        // Must equal the sum of the segments' own counts used above, or the indices miss the rows
        // written.
        const int rows = blade.subSegmentCount;
        for (int k = 0; k < rows; ++k) {
            const int b = base + 2 * k;
            // Both triangles wind the same way: left, next left, right, then right, next left,
            // next right. The cap fan below keeps that winding.
            mesh.triangles.insert(mesh.triangles.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
        if (blade.hasCap) {
            const int c = base + 2 * rows + 2;
            for (int i = 0; i < 7; ++i)
                mesh.triangles.insert(mesh.triangles.end(), {c, c + 1 + i, c + 2 + i});
        }
        controlPoint += n + 1;
    }
    return mesh;
}

Vector2 WeedMesh::PlaceVertex(std::span<const Vector4> bones, std::span<const float> weights,
                              const Vector3& position, const Color& color) {
    if (bones.empty()) return {};
    const int last = static_cast<int>(bones.size()) - 1;
    // Adding a half rounds the index that was stored as a float.
    const int i = std::clamp(static_cast<int>(color.r + 0.5f), 0, last);
    const int j = std::min(i + 1, last);
    const float z = position.z;
    const Vector4& b0 = bones[static_cast<size_t>(i)];
    const Vector4& b1 = bones[static_cast<size_t>(j)];
    const Vector2 point = Vector2::Lerp({b0.x, b0.y}, {b1.x, b1.y}, z);
    Vector2 direction = Vector2::Lerp({b0.z, b0.w}, {b1.z, b1.w}, z);
    const float length = direction.magnitude();
    // Opposite directions cancel out halfway, where dividing would fail; the first bone's
    // direction stands in.
    direction = length > 1e-6f ? direction / length : Vector2(b0.z, b0.w);
    auto weight = [&](int k) {
        return k < static_cast<int>(weights.size()) ? weights[static_cast<size_t>(k)] : 0.0f;
    };
    // A weight of 1 shrinks the row to a point on the centre line. Between weights 0 and 1, z =
    // 0.5 shows half the width.
    const float shown = 1.0f - std::clamp(weight(i) + (weight(j) - weight(i)) * z, 0.0f, 1.0f);
    const Vector2 across(direction.y, -direction.x);
    return point + across * (position.x * shown) + direction * (position.y * shown);
}

}  // namespace Tamsel
