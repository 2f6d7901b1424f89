#pragma once
// Things that burst out of a point (crystal combos, spice fragments) open in a ring of radius 4
// with the ease-out 4 x (1 - (1 - t)^2) over 1 s of physics steps.

#include "engine/core/Math.h"

namespace Tamsel {

struct RingBurst {
    static constexpr float Radius = 4.0f;
    static constexpr float FullTurn = 6.2831855f;

    // Offset of entry `index` of `count` from the centre at burst time `t` (seconds).
    static engine::Vector2 Offset(int index, int count, float t);
};

}  // namespace Tamsel
