#pragma once
// A distance-field shape: the collider outlines in mesh space (one point list per path), the
// drawing mesh, whose vertex colours' red and green are texture coordinates in [0, 1], the
// distance-field texture (the distance in red: 0.5 on the edge, rising inwards) and the
// shape's edge softness. Written by tools/bake-distance-field from a polygon or SVG path.

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "foundation/Vector2Array.h"

namespace engine {
class Mesh;
class Texture2D;
}  // namespace engine

namespace Tamsel {

class DistanceFieldAsset : public engine::Asset {
public:
    std::vector<Vector2Array> points;
    std::shared_ptr<engine::Texture2D> texture;
    float depth = 1.0f;
    // The mesh as authored; `mesh` is built from these at load.
    std::vector<engine::Vector2> vertices;
    std::vector<engine::Vector4> colors;
    std::vector<int> triangles;

    // The drawing mesh; null when the lists do not make one. Never changed after load: users
    // work on a CopyMesh().
    std::shared_ptr<engine::Mesh> mesh;

    // A new mesh of the authored lists; null when they do not make one.
    std::shared_ptr<engine::Mesh> CopyMesh() const;
    bool valid() const;

    // Builds `mesh`; a malformed mesh is logged and the asset keeps none.
    bool OnAfterLoad() override;
};

}  // namespace Tamsel
