/*
 * Orders a pair of bounds at construction and records which numeric kind they came in; the getters
 * test that kind and convert when asked for the other one.
 */
#include "foundation/ClampedAttribute.h"

#include <algorithm>

namespace Tamsel {

ClampedAttribute::ClampedAttribute(float min, float max)
    : type(Type::Float), minFloat(std::min(min, max)), maxFloat(std::max(min, max)) {}

ClampedAttribute::ClampedAttribute(int min, int max)
    : type(Type::Int), minInt(std::min(min, max)), maxInt(std::max(min, max)) {}

float ClampedAttribute::GetMinFloat() const {
    return type == Type::Int ? static_cast<float>(minInt) : minFloat;
}
float ClampedAttribute::GetMaxFloat() const {
    return type == Type::Int ? static_cast<float>(maxInt) : maxFloat;
}
// Float bounds of -1.5 and 2.7 read back as -1 and 2.
int ClampedAttribute::GetMinInt() const {
    return type == Type::Float ? static_cast<int>(minFloat) : minInt;
}
int ClampedAttribute::GetMaxInt() const {
    return type == Type::Float ? static_cast<int>(maxFloat) : maxInt;
}

}  // namespace Tamsel
