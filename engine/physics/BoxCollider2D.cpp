/*
 * Turns a width and height into a four-corner polygon centred on the collider's own origin. A
 * changed size goes through Refresh, which replaces the fixtures by way of BuildShapes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/reflect/Registry.h"

namespace engine {

ENGINE_REGISTER(BoxCollider2D, Collider2D) {
    BoxCollider2D::Describe(type);
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
    type.Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vector2 size) {
    if (size_.x == size.x && size_.y == size.y) return;
    size_ = size;
    Refresh();
}

void BoxCollider2D::BuildShapes(ShapeSink& sink) const {
    // Signs are dropped, so a size of -2 by 4 gives half extents 1 and 2.
    float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    sink.ConvexPolygon(corners);
}

}  // namespace engine
