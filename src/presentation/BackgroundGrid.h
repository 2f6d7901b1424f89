#pragma once
// The deformable grid of the warp, paint and smudge backgrounds: N x N vertices whose colours
// carry a 2D offset (red and green around 0.5) that the grid's material applies to its
// picture; blue marks the vertices that may move (not the border). A brush pushes the offsets
// near a point in the direction of motion, fading with distance.

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Mesh;
}

namespace Tamsel {

class BackgroundGrid {
public:
    // Vertex (i, j) is index j * n + i: uv (i, j) / (n - 1), position 2 uv - 1, neutral colour.
    static std::shared_ptr<engine::Mesh> BuildMesh(int n);
    // (0.5, 0.5, b, 1): b is 1 inside, 0 on the border rows and columns.
    static engine::Color Neutral(int n, int i, int j);
    static void Reset(std::vector<engine::Color>& colors, int n);
    // Grid coordinates of a screen point: the square of the longer screen side, centred on the
    // screen, covers the grid.
    static engine::Vector2 GridPoint(engine::Vector2 screen, engine::Vector2 screenSize, int n);
    // Every vertex within `radius` of g gets (red, green) += d x (1 - r / radius) x 0.5,
    // clamped to 0..1; blue kept, alpha 1.
    static void Push(std::vector<engine::Color>& colors, int n, engine::Vector2 g, engine::Vector2 d,
                     float radius);
};

}  // namespace Tamsel
