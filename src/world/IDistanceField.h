#pragma once
// Something drawn from a signed-distance-field shape (rocks, ink, cannons, leaves). At scene
// start the stage's atlas builder takes every such object's asset, packs the textures into
// one atlas and hands each object its atlas-ready mesh, the atlas and its own outlines.

#include <memory>
#include <vector>

#include "foundation/Vector2Array.h"

namespace engine {
class Mesh;
class Texture2D;
}  // namespace engine

namespace Tamsel {

class DistanceFieldAsset;

class IDistanceField {
public:
    virtual ~IDistanceField() = default;
    // The shape still to be packed; none once the atlas data has been taken.
    virtual const std::shared_ptr<DistanceFieldAsset>& distanceFieldAsset() const = 0;
    // Takes the atlas data: the mesh copy whose colours point into the atlas, the atlas, and a
    // copy of the asset's outlines.
    virtual void Override(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Texture2D> texture,
                          std::vector<Vector2Array> points) = 0;
    virtual float absoluteScale() const = 0;
};

}  // namespace Tamsel
