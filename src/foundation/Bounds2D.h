#pragma once
// An axis-aligned planar box by its lower-left and upper-right corners. Its tests are strict:
// boxes that only touch do not overlap and a point on the border is outside.

#include <string>
#include <type_traits>

#include "engine/core/Math.h"

namespace Tamsel {

struct Bounds2D {
    engine::Vector2 min;
    engine::Vector2 max;

    constexpr Bounds2D() = default;
    constexpr Bounds2D(engine::Vector2 min_, engine::Vector2 max_) : min(min_), max(max_) {}
    // Drops the depth of a 3D box.
    explicit Bounds2D(const engine::Bounds& bounds);
    explicit Bounds2D(const engine::Rect& rect);

    bool Overlaps(const Bounds2D& other) const {
        return other.max.x > min.x && other.min.x < max.x && other.max.y > min.y && other.min.y < max.y;
    }
    bool Contains(engine::Vector2 pos) const {
        return pos.x > min.x && pos.y > min.y && pos.x < max.x && pos.y < max.y;
    }
    // Grows the box in place so that it reaches pos on each axis.
    void Encapsulate(engine::Vector2 pos) {
        min = engine::Vector2::Min(min, pos);
        max = engine::Vector2::Max(max, pos);
    }

    engine::Vector2 center() const { return min + (max - min) * 0.5f; }
    engine::Vector2 size() const { return max - min; }

    // Centre at depth 0, depth size 1.
    engine::Bounds ToBounds() const;
    engine::Rect ToRect() const;

    // Corner by corner with the vectors' approximate equality.
    bool operator==(const Bounds2D& o) const { return min == o.min && max == o.max; }
    bool operator!=(const Bounds2D& o) const { return !(*this == o); }
    template <class T>
    bool Equals(const T& other) const {
        if constexpr (std::is_same_v<std::remove_cvref_t<T>, Bounds2D>)
            return *this == other;
        else
            return false;
    }
    int GetHashCode() const;
    // "(min, max)" with each corner as "(x, y)".
    std::string ToString() const;
};

// Hash of a vector from the bits of its components; equal bits give equal hashes.
int HashOf(engine::Vector2 v);
// The vectors' default text form, "(x.xx, y.yy)".
std::string ToText(engine::Vector2 v);

}  // namespace Tamsel
