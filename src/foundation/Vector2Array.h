#pragma once
// A point list that data assets can hold inside arrays (rock and leaf outlines). It refers to
// its points rather than owning a copy: wrappers made from the same points share them, and
// writing through one is seen by all. Copy() is the way to get independent points.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/ValueTraits.h"

namespace Tamsel {

class Vector2Array {
public:
    using Points = std::vector<engine::Vector2>;

    // Never null.
    std::shared_ptr<Points> array;

    // Wraps a new empty list.
    Vector2Array();
    // Wraps the given points without copying them (a null pointer gets a new empty list).
    Vector2Array(std::shared_ptr<Points> points);
    // Wraps a new list holding these points.
    static Vector2Array Of(Points points);

    // Raises an index-out-of-range error outside the list.
    engine::Vector2& operator[](int key) const;
    int Length() const { return static_cast<int>(array->size()); }
    // The wrapped points themselves.
    operator Points&() const { return *array; }

    // All points of all lists in order, in one new list.
    static Points Concat(const std::vector<Vector2Array>& arrays);
    // The wrapped lists themselves, not copied.
    static std::vector<std::shared_ptr<Points>> ToArray(const std::vector<Vector2Array>& arr);
    // New wrappers, each around a copy of the matching list.
    static std::vector<Vector2Array> FromArray(const std::vector<Points>& arr);
    // A deep copy: new wrappers around copies of the lists.
    static std::vector<Vector2Array> Copy(const std::vector<Vector2Array>& arr);
};

}  // namespace Tamsel

namespace engine {
// Content writes a point list as [[x, y], ...] or {"array": [[x, y], ...]}.
template <>
struct ValueTraits<Tamsel::Vector2Array> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};
}  // namespace engine
