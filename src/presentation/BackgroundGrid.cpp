/*
 * Builds a square vertex grid and edits the colours that store each vertex's offset. BuildMesh
 * makes the geometry with neutral colours, while Reset and Push change only the caller's colour
 * array, which the caller then has to hand to the mesh. A screen point becomes the g of Push
 * through GridPoint. Push expects n * n entries, which Reset provides.
 */
#include "presentation/BackgroundGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace Tamsel {

engine::Color BackgroundGrid::Neutral(int n, int i, int j) {
    const bool inside = i >= 1 && i <= n - 2 && j >= 1 && j <= n - 2;
    return {0.5f, 0.5f, inside ? 1.0f : 0.0f, 1.0f};
}

std::shared_ptr<engine::Mesh> BackgroundGrid::BuildMesh(int n) {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> colors;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // n must be at least 2, since n - 1 is the divisor.
            const engine::Vector2 uv(static_cast<float>(i) / static_cast<float>(n - 1),
                                     static_cast<float>(j) / static_cast<float>(n - 1));
            uvs.push_back(uv);
            positions.emplace_back(2.0f * uv.x - 1.0f, 2.0f * uv.y - 1.0f, 0.0f);
            colors.push_back(Neutral(n, i, j));
        }
    std::vector<int> triangles;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int v = j * n + i;
            // With n = 3 the first cell gives 0, 3, 1 and 1, 3, 4: two triangles of the same
            // winding sharing the edge from 1 to 3.
            triangles.insert(triangles.end(), {v, v + n, v + 1, v + 1, v + n, v + n + 1});
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName("Background Grid");
    mesh->SetVertices(positions);
    mesh->SetUVs(0, uvs);
    mesh->SetColors(colors);
    mesh->SetTriangles(triangles);
    mesh->MarkDynamic();
    return mesh;
}

void BackgroundGrid::Reset(std::vector<engine::Color>& colors, int n) {
    colors.resize(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) colors[static_cast<size_t>(j * n + i)] = Neutral(n, i, j);
}

engine::Vector2 BackgroundGrid::GridPoint(engine::Vector2 screen, engine::Vector2 screenSize, int n) {
    const float m = std::max(screenSize.x, screenSize.y);
    if (!(m > 0.0f)) return {};
    // On a 1920 x 1080 screen the centre gives (0.5, 0.5), and y = 0 gives 0.5 - 0.28125 =
    // 0.21875, which is row 7 for n = 33.
    const engine::Vector2 unit = screen / m - screenSize / (2.0f * m) + engine::Vector2(0.5f, 0.5f);
    return unit * static_cast<float>(n - 1);
}

void BackgroundGrid::Push(std::vector<engine::Color>& colors, int n, engine::Vector2 g, engine::Vector2 d,
                          float radius) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
    const int reach = static_cast<int>(std::ceil(radius));
    // Halves go to the even neighbour, as the grid's rounding rule says.
    const int cx = static_cast<int>(std::nearbyint(std::clamp(g.x, -1e6f, 1e6f)));
    // The clamp to a million keeps the conversion to int in range for points far off the grid.
    const int cy = static_cast<int>(std::nearbyint(std::clamp(g.y, -1e6f, 1e6f)));
    const int i0 = std::clamp(cx - reach, 0, n - 1), i1 = std::clamp(cx + reach, 0, n - 1);
    const int j0 = std::clamp(cy - reach, 0, n - 1), j1 = std::clamp(cy + reach, 0, n - 1);
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const float r = (engine::Vector2(static_cast<float>(i), static_cast<float>(j)) - g).magnitude();
            if (r > radius) continue;
            // With radius 4, a vertex 2 away gets f = 0.25, so d.x = 0.4 moves red from 0.5 to
            // 0.6.
            const float f = (1.0f - r / radius) * 0.5f;
            engine::Color& c = colors[static_cast<size_t>(j * n + i)];
            c.r = std::clamp(c.r + d.x * f, 0.0f, 1.0f);
            c.g = std::clamp(c.g + d.y * f, 0.0f, 1.0f);
            c.a = 1.0f;
        }
}

}  // namespace Tamsel
