/*
 * Hands a circle centred on the collider's own origin to the sink, which adds offset and scale; a
 * new radius replaces the fixture by way of Refresh.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/reflect/Registry.h"

namespace engine {

ENGINE_REGISTER(CircleCollider2D, Collider2D) {
    CircleCollider2D::Describe(type);
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type) {
    type.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    Refresh();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) const {
    sink.Circle(Vector2::zero(), radius_);
}

}  // namespace engine
