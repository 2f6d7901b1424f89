#pragma once
// A UI element that draws a mesh of its own with its own material, as a draw of its own:
// the mesh's vertices stay in the element's local units and the canvas hands the element's
// matrix to the shader, so a shader can move them (bones, sway) where the canvas's CPU
// batching could not. It is ordered among the canvas's other elements by the screen box of
// its mesh, and takes no hits.

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Mesh;

class CanvasMeshRenderer : public Graphic {
public:
    CanvasMeshRenderer() { raycastTarget = false; }

    std::shared_ptr<Mesh> mesh;
    // What the material samples as "_MainTex"; null draws white.
    std::shared_ptr<Texture> texture;

    void SetMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }
    void Clear() { mesh.reset(); }

    Mesh* ownMesh() const override { return mesh.get(); }
    Texture* mainTexture() const override { return texture.get(); }
    void Populate(UIVertexBuffer&, const Rect&, const Color&) override {}
    bool HitTest(Vector2, const Rect&) const override { return false; }
};

}  // namespace engine
