#pragma once
// A seed's shape: its outline points and its mesh. Each vertex colour carries an inward
// direction in red and green (signed) and an edge weight in alpha; the seed pulls its edge in
// by that weight so the fill shader can anti-alias the rim at any scale.

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {
class Mesh;
}

namespace Tamsel {

class SeedAsset : public engine::Asset {
public:
    std::vector<engine::Vector2> points;
    std::vector<engine::Vector2> vertices;
    std::vector<engine::Vector4> colors;
    std::vector<int> triangles;

    // A new mesh from the lists (each seed works on its own); null when they do not make one.
    std::shared_ptr<engine::Mesh> CreateMesh() const;
    bool valid() const;

    // A malformed mesh is logged and the asset keeps no mesh.
    bool OnAfterLoad() override;
};

}  // namespace Tamsel
