/*
 * Fills the vertex buffers that canvas elements draw from and supplies a graphic's default hit
 * test. Positions, uvs and colors grow together, one entry per vertex, and indices point into
 * them, so many shapes can share one buffer.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIVertexBuffer::Clear() {
    positions.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

// Returns the new vertex's index, for use in AddTriangle.
uint32_t UIVertexBuffer::AddVertex(Vector2 p, Vector2 uv, const Color& c) {
    positions.emplace_back(p.x, p.y, 0.0f);
    uvs.emplace_back(uv.x, uv.y, 0.0f, 0.0f);
    colors.push_back(c);
    return static_cast<uint32_t>(positions.size() - 1);
}

void UIVertexBuffer::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void UIVertexBuffer::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& c) {
    const uint32_t i0 = AddVertex(min, uvMin, c);
    AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, c);
    AddVertex(max, uvMax, c);
    AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, c);
    // Two triangles sharing the diagonal: in a buffer that already holds 4 vertices, i0 is 4 and
    // the indices are 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {i0, i0 + 1, i0 + 2, i0, i0 + 2, i0 + 3});
}

// All four edges count as inside.
bool Graphic::HitTest(Vector2 localPoint, const Rect& rect) const {
    return localPoint.x >= rect.xMin() && localPoint.x <= rect.xMax() && localPoint.y >= rect.yMin() &&
           localPoint.y <= rect.yMax();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

ENGINE_REGISTER(Graphic, Behaviour) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
    type.Field("material", &Graphic::material);
}

}  // namespace engine
