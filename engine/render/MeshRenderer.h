#pragma once
// Draws the mesh of the MeshFilter on its object, sub-mesh i with material i. Small meshes
// that share a material are batched like sprites.

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    bool hasContent() const override;
    void CollectDraws(DrawList& list, int hierarchyOrder) override;

private:
    Mesh* CurrentMesh() const;
};

}  // namespace engine
