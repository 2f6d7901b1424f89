/*
 * Hands out two shared arrays by reference, the same storage on every call.
 */
#include "foundation/Physics2DBuffers.h"

namespace Tamsel {

std::array<engine::RaycastHit2D, Physics2DBuffers::kSize>& Physics2DBuffers::raycastHitBuffer() {
    // Never deleted, so no destructor ends the array's life at exit.
    static auto* buffer = new std::array<engine::RaycastHit2D, kSize>();
    return *buffer;
}

std::array<engine::Collider2D*, Physics2DBuffers::kSize>& Physics2DBuffers::colliderBuffer() {
    static auto* buffer = new std::array<engine::Collider2D*, kSize>();
    return *buffer;
}

}  // namespace Tamsel
