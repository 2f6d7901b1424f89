#pragma once
// Anything with a planar pose: what owns a native collider, what the player or the silk rope can
// anchor to. Behaviour2D and PlantSegment implement it.

#include "engine/core/Math.h"

namespace TamselNative {

class ITransformable {
public:
    virtual ~ITransformable() = default;

    virtual engine::Vector2 position() const = 0;
    // Degrees, counter-clockwise.
    virtual float rotation() const = 0;
    virtual engine::Vector2 up() const = 0;
    virtual engine::Vector2 right() const = 0;
};

}  // namespace TamselNative
