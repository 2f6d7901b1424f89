/*
 * Derives centre and radius from two points, as midpoint and half distance, or from three points.
 */
#include "foundation/Circle.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

using engine::Vector2;

Circle::Circle(Vector2 p0, Vector2 p1) : position((p0 + p1) * 0.5f) {
    radius = Vector2::Distance(position, p0);
}

// Solves the two equal-distance conditions as a linear system with determinant d. For (0,0),
// (2,0), (2,2), d is 4 and c and b are -2, giving centre (1,1).
Circle::Circle(Vector2 p0, Vector2 p1, Vector2 p2) {
    const float d = (p0.x - p1.x) * (p1.y - p2.y) - (p0.y - p1.y) * (p1.x - p2.x);
    const float k = 1.0f / d;
    const float m = p1.sqrMagnitude();
    const float c = (p0.sqrMagnitude() - m) * 0.5f;
    const float b = (m - p2.sqrMagnitude()) * 0.5f;
    position.x = k * ((p1.y - p2.y) * c - (p0.y - p1.y) * b);
    position.y = k * ((p0.x - p1.x) * b - (p1.x - p2.x) * c);
    radius = Vector2::Distance(position, p1);
}

}  // namespace Tamsel

ENGINE_REGISTER(Tamsel::Circle, void) {
    type.Field("position", &Tamsel::Circle::position);
    type.Field("radius", &Tamsel::Circle::radius);
}
