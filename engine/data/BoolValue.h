#pragma once
// A bool that can be an element of a registered array: std::vector<bool> packs its bits, so
// the registry cannot hand out an element's address. Reads and writes like a plain bool.

#include "engine/reflect/ValueTraits.h"

namespace engine {

struct BoolValue {
    bool value = false;

    constexpr BoolValue() = default;
    constexpr BoolValue(bool v) : value(v) {}
    constexpr operator bool() const { return value; }
};

template <>
struct ValueTraits<BoolValue> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};

}  // namespace engine
