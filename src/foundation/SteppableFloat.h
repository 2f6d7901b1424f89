#pragma once
// A start and an end value evaluated at a fraction: minValue + dif x step. The difference is
// kept beside the ends so each step is one multiply-add; every writer keeps it in step.

#include "engine/core/Math.h"
#include "engine/reflect/ValueTraits.h"

namespace Tamsel {

template <class T>
struct Steppable {
    T minValue{};
    T maxValue{};
    T dif{};  // maxValue - minValue

    constexpr Steppable() = default;
    constexpr Steppable(T min_, T max_) : minValue(min_), maxValue(max_), dif(max_ - min_) {}

    // No clamping: steps outside [0, 1] extrapolate.
    T Step(float step) const { return minValue + dif * step; }

    T min() const { return minValue; }
    void SetMin(T value) {
        minValue = value;
        dif = maxValue - value;
    }
    T max() const { return maxValue; }
    void SetMax(T value) {
        maxValue = value;
        dif = value - minValue;
    }
};

using SteppableFloat = Steppable<float>;
using SteppableVector2 = Steppable<engine::Vector2>;
using SteppableVector3 = Steppable<engine::Vector3>;

}  // namespace Tamsel

namespace engine {
// Content gives the two ends, {"minValue": a, "maxValue": b} or [a, b]; the difference is
// always derived from them, so an authored range can never step wrongly.
template <>
struct ValueTraits<Tamsel::SteppableFloat> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};
template <>
struct ValueTraits<Tamsel::SteppableVector2> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};
template <>
struct ValueTraits<Tamsel::SteppableVector3> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};
}  // namespace engine
