#pragma once
// Random directions, drawn from the engine's global generator.

#include "engine/core/Math.h"

namespace Tamsel {

class Random2 {
public:
    Random2() = delete;

    // A unit vector at an angle drawn uniformly from [-pi, pi].
    static engine::Vector2 randomUnitVector();
    // +1 or -1, never 0.
    static int randomDirection();
};

}  // namespace Tamsel
