#pragma once
// The game's one identifier type: a 32-bit value naming stages, abilities, characters,
// checkpoints, seeds and guide spawners. Zero means none.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/reflect/ValueTraits.h"

namespace Tamsel {

struct IntHash {
    int32_t value = 0;

    // Digit table of the text form.
    static constexpr std::string_view Bytes = "0123456789ABCDEF";

    constexpr IntHash() = default;
    // Implicit on purpose: content and code hand plain numbers where an identifier is meant.
    constexpr IntHash(int32_t v) : value(v) {}
    // Parses up to eight hexadecimal digits; any other character counts as a zero digit.
    explicit IntHash(std::string_view str);

    static constexpr IntHash zero() { return IntHash(); }
    // A fresh identifier whose most significant byte is never 0, so it is never zero.
    static IntHash Random();

    // Eight upper-case hexadecimal digits, most significant first.
    std::string ToString() const;

    constexpr bool operator==(const IntHash& o) const { return value == o.value; }
    constexpr bool operator!=(const IntHash& o) const { return value != o.value; }
    constexpr explicit operator bool() const { return value != 0; }

    // True only for another identifier with the same value (a plain number is not one).
    template <class T>
    constexpr bool Equals(const T& other) const {
        if constexpr (std::is_same_v<std::remove_cvref_t<T>, IntHash>)
            return value == other.value;
        else
            return false;
    }
    constexpr int32_t GetHashCode() const { return value; }
};

}  // namespace Tamsel

template <>
struct std::hash<Tamsel::IntHash> {
    size_t operator()(const Tamsel::IntHash& h) const noexcept { return std::hash<int32_t>()(h.value); }
};

namespace engine {
// Content holds an identifier as its eight-digit text or as a number.
template <>
struct ValueTraits<Tamsel::IntHash> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};
}  // namespace engine
