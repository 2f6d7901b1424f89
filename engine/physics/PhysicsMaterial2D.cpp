/*
 * Registers a surface's friction and bounciness as fields, combines the values of two surfaces,
 * and resets unusable loaded numbers to 0.
 */
#include "engine/physics/PhysicsMaterial2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace engine {

ENGINE_REGISTER(PhysicsMaterial2D, Asset) {
    type.Field("friction", &PhysicsMaterial2D::friction);
    type.Field("bounciness", &PhysicsMaterial2D::bounciness);
}

// The product must not be negative. 0.4 and 0.9 give 0.6, and a 0 on either side gives 0.
float PhysicsMaterial2D::CombineFriction(float a, float b) {
    return std::sqrt(a * b);
}
float PhysicsMaterial2D::CombineBounciness(float a, float b) {
    return std::max(a, b);
}

// Written as !(x >= 0) so that NaN, which fails every comparison, is caught too. Loading still
// succeeds after a reset.
bool PhysicsMaterial2D::OnAfterLoad() {
    // Negative or non-finite values would poison the solver; clamp them with a word.
    if (!(friction >= 0.0f) || !std::isfinite(friction)) {
        Log::Warning("{}: friction {} is not a non-negative number; using 0", assetPath(), friction);
        friction = 0.0f;
    }
    if (!(bounciness >= 0.0f) || !std::isfinite(bounciness)) {
        Log::Warning("{}: bounciness {} is not a non-negative number; using 0", assetPath(), bounciness);
        bounciness = 0.0f;
    }
    return true;
}

}  // namespace engine
