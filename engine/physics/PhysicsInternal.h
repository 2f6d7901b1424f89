#pragma once
// Small helpers the files of the physics world share (not for use outside engine/physics).

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine::physics_internal {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline bool InMask(const Collider2D* c, int layerMask) {
    return (static_cast<uint32_t>(layerMask) >> c->gameObject().layer()) & 1u;
}

// A cast's length: 0 for no direction or no distance, and never beyond the longest cast.
inline float CastLength(Vector2 d, float distance) {
    if (d.sqrMagnitude() == 0.0f || !(distance > 0.0f)) return 0.0f;
    return std::min(distance, Physics2D::kMaxCastDistance);
}

// Nearest first (ties by the older collider), with fractions of `length`.
int CopySorted(std::vector<RaycastHit2D>& hits, float length, std::span<RaycastHit2D> results);

}  // namespace engine::physics_internal
