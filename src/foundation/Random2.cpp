/*
 * Draws directions and signs from the engine's generator.
 */
#include "foundation/Random2.h"

#include "engine/core/Random.h"
#include "foundation/Trigonometrics.h"

namespace Tamsel {

engine::Vector2 Random2::randomUnitVector() {
    const float a = engine::Random::Range(-3.1415927f, 3.1415927f);
    // Sine goes first because angles run clockwise from +Y, as in Mathf2.
    return {Trigonometrics::Sin(a), Trigonometrics::Cos(a)};
}

int Random2::randomDirection() {
    return engine::Random::Range(0, 2) == 1 ? 1 : -1;
}

}  // namespace Tamsel
