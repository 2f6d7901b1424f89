/*
 * Converts between a segment's rotation in degrees and its direction vectors, and hands player
 * attach and detach to the owner if there is one.
 */
#include "world/PlantSegment.h"

#include "foundation/Mathf2.h"
#include "world/ObjectBehaviour.h"

namespace Tamsel {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kQuarterTurn = 1.5707964f;
}  // namespace

engine::Vector2 PlantSegment::up() const {
    // The helper's angles run opposite to rotation, hence the minus sign here and in the setters.
    return Mathf2::AngleVec(-rotation() * kDegToRad);
}

engine::Vector2 PlantSegment::right() const {
    return Mathf2::AngleVec(-rotation() * kDegToRad + kQuarterTurn);
}

void PlantSegment::SetUp(engine::Vector2 v) {
    SetRotation(-Mathf2::VectorAngle(v) * kRadToDeg);
}

void PlantSegment::SetRight(engine::Vector2 v) {
    // Inverts right(): a vector at helper angle 30 gives rotation 60, and right() turns that back
    // into -60 + 90 = 30.
    SetRotation(90.0f - Mathf2::VectorAngle(v) * kRadToDeg);
}

void PlantSegment::OnPlayerAttached(PlayerBehaviour* player) {
    if (ObjectBehaviour* o = owner.get()) o->OnPlayerAttached(player);
}

void PlantSegment::OnPlayerDetached(PlayerBehaviour* player) {
    if (ObjectBehaviour* o = owner.get()) o->OnPlayerDetached(player);
}

}  // namespace Tamsel
