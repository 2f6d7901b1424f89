#pragma once
// The two result arrays every non-allocating 2D query of the game writes into. Created on
// first use, never freed or resized; a query's entries hold only until the next query, so a
// caller consumes its results before asking again (main thread only).

#include <array>

#include "engine/physics/Physics2D.h"

namespace Tamsel {

class Physics2DBuffers {
public:
    static constexpr int kSize = 1024;

    Physics2DBuffers() = delete;
    static std::array<engine::RaycastHit2D, kSize>& raycastHitBuffer();
    static std::array<engine::Collider2D*, kSize>& colliderBuffer();
};

}  // namespace Tamsel
