#pragma once
// A planar circle by centre and radius; also the circle on a diameter or through three points.

#include "engine/core/Math.h"

namespace Tamsel {

struct Circle {
    engine::Vector2 position;
    float radius = 0.0f;

    constexpr Circle() = default;
    constexpr Circle(engine::Vector2 position_, float radius_) : position(position_), radius(radius_) {}
    // The circle with diameter p0-p1.
    Circle(engine::Vector2 p0, engine::Vector2 p1);
    // The circle through three points; collinear points give a centre and radius that are not finite.
    Circle(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);

    // A point on the circle counts as inside.
    bool Contains(engine::Vector2 coord) const {
        return (coord - position).sqrMagnitude() <= radius * radius;
    }
};

}  // namespace Tamsel
