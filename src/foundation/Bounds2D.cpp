/*
 * Converts the planar box to and from the engine's box types, and gives it a hash and a text form
 * built from those of its two corners.
 */
#include "foundation/Bounds2D.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/reflect/Registry.h"

namespace Tamsel {

using engine::Vector2;

Bounds2D::Bounds2D(const engine::Bounds& bounds) {
    const Vector2 c(bounds.center.x, bounds.center.y), e(bounds.extents.x, bounds.extents.y);
    min = c - e;
    max = c + e;
}

// A rect stores a corner and a size: x 1, y 2, width 3, height 4 becomes (1, 2) to (4, 6).
Bounds2D::Bounds2D(const engine::Rect& rect)
    : min(rect.x, rect.y), max(rect.x + rect.width, rect.y + rect.height) {}

engine::Bounds Bounds2D::ToBounds() const {
    const Vector2 c = center(), s = size();
    return engine::Bounds(engine::Vector3(c.x, c.y, 0.0f), engine::Vector3(s.x, s.y, 1.0f));
}

engine::Rect Bounds2D::ToRect() const {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

int Bounds2D::GetHashCode() const {
    // The sum and shift are done unsigned, where overflow wraps instead of being undefined.
    return static_cast<int>((static_cast<uint32_t>(HashOf(min)) + static_cast<uint32_t>(HashOf(max))) << 2);
}

std::string Bounds2D::ToString() const {
    return fmt::format("({}, {})", ToText(min), ToText(max));
}

int HashOf(Vector2 v) {
    uint32_t x, y;
    // memcpy reads the float's bits without breaking the aliasing rules.
    std::memcpy(&x, &v.x, sizeof x);
    std::memcpy(&y, &v.y, sizeof y);
    return static_cast<int>(x ^ (y << 2));
}

std::string ToText(Vector2 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

}  // namespace Tamsel

ENGINE_REGISTER(Tamsel::Bounds2D, void) {
    type.Field("min", &Tamsel::Bounds2D::min);
    type.Field("max", &Tamsel::Bounds2D::max);
}
