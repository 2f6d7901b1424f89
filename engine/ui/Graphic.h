#pragma once
// Base of what a canvas draws: a colour, a texture and a material, and the quads or
// triangles the element puts into its rectangle. Graphics with raycastTarget set take
// pointer hits inside their rectangle.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;
class Texture;
class RectTransform;
class Canvas;

// Vertices of one element in its local units (relative to its pivot).
struct UIVertexBuffer {
    std::vector<Vector3> positions;
    std::vector<Vector4> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    void Clear();
    // Corners in order bottom left, bottom right, top right, top left.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& c);
    uint32_t AddVertex(Vector2 p, Vector2 uv, const Color& c);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
};

class Graphic : public Behaviour {
public:
    ENGINE_COMPONENT_KIND(Graphic, kKindGraphic)
    Graphic() { AddKind(kComponentKind); }
    Color color = Color::white();
    bool raycastTarget = true;
    // Null: the canvas's default UI material.
    std::shared_ptr<Material> material;

    // What the material samples as "_MainTex"; null draws white.
    virtual Texture* mainTexture() const { return nullptr; }
    // Adds this element's vertices for its rectangle, tinted by `tint` (colour, selectable
    // state and group alpha already combined).
    virtual void Populate(UIVertexBuffer& vb, const Rect& rect, const Color& tint) = 0;
    // A mesh the element draws itself, in its local units, as a draw of its own through its
    // material and the element's matrix (Populate is not asked then); null for the rest.
    virtual Mesh* ownMesh() const { return nullptr; }
    // A hit at a local point inside the rectangle; images may refuse transparent parts.
    virtual bool HitTest(Vector2 localPoint, const Rect& rect) const;

    // Multiplied into the colour when drawn (a selectable's state tint).
    const Color& tintColor() const { return tintColor_; }
    void SetTintColor(const Color& c) { tintColor_ = c; }

    // The object's rectangle, or null when it has none.
    RectTransform* rectTransform() const;

private:
    Color tintColor_ = Color::white();
};

}  // namespace engine
