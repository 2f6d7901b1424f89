#pragma once
// The engine's one seedable random generator (xorshift128).

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(int32_t seed);
    // Repeatable runs fix the seed: every place that would seed from the clock takes it instead.
    static void SetFixedSeed(int32_t seed) {
        fixedSeed_ = seed;
        hasFixedSeed_ = true;
    }
    static void ClearFixedSeed() { hasFixedSeed_ = false; }
    static bool hasFixedSeed() { return hasFixedSeed_; }
    // The fixed seed when one is set, else `clockSeed`.
    static int32_t SeedOr(int32_t clockSeed) { return hasFixedSeed_ ? fixedSeed_ : clockSeed; }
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
    static inline bool hasFixedSeed_ = false;
    static inline int32_t fixedSeed_ = 0;
    static inline uint32_t s_[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

}  // namespace engine
