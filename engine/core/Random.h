#pragma once
// The engine's one seedable random generator (xorshift128).

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(int32_t seed);
    // [0, 1], inclusive.
    static float value();
    // Inclusive at both ends.
    static float Range(float minInclusive, float maxInclusive);
    // Exclusive at the top; returns min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    static Vector2 insideUnitCircle();
    static Vector2 onUnitCircle();
    static uint32_t NextUInt();

private:
    static inline uint32_t s_[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

}  // namespace engine
