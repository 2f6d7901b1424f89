// The collision world: circles and capsules that stage objects register, queried with swept circles.
//
// Callers write the records in place. The world reads them when it takes a snapshot (on every update,
// and on the first sweep after colliders were created); sweeps run against that snapshot through a
// broad phase, so a sweep never reads every record.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "BroadPhaseGrid.h"
#include "FastMath.h"
#include "native_impl.h"

namespace nativeimpl {

class CollisionWorld {
public:
    NativePhysicsInputState* Init();
    void Update();
    CircleColliderImpl* CreateCircle(int32_t layer);
    CapsuleColliderImpl* CreateCapsule(int32_t layer);
    const NativeSweepResult* Sweep(Vec2 from, Vec2 to, float radius, int32_t layer);

    int32_t ColliderCount() const { return static_cast<int32_t>(entries_.size()); }

private:
    struct Entry {
        BaseColliderImpl* base;
        CircleColliderImpl* circle;    // null for a capsule
        CapsuleColliderImpl* capsule;  // null for a circle
    };

    // An enabled collider as the snapshot saw it: a core segment a-b (a point for a circle) and a radius.
    struct Shape {
        Vec2 a;
        Vec2 b;
        float radius;
        int32_t layer;
        int32_t index;  // creation number
    };

    void TakeSnapshot();

    std::deque<BaseColliderImpl> bases_;  // deques keep every record in place as the world grows
    std::deque<CircleColliderImpl> circles_;
    std::deque<CapsuleColliderImpl> capsules_;
    std::vector<Entry> entries_;

    std::vector<Shape> shapes_;
    std::vector<Box> boxes_;
    BroadPhaseGrid grid_;
    bool snapshotStale_ = true;

    NativePhysicsInputState input_ = {};
    NativeSweepResult result_ = {};
};

// Earliest t in [0, 1] at which the point from + t * delta comes within radius of segment a-b, or a
// negative value when it never does. A start inside the radius gives 0.
float SweepPointAgainstCapsule(Vec2 from, Vec2 delta, Vec2 a, Vec2 b, float radius);

// Closest point of segment a-b to p.
Vec2 ClosestPointOnSegment(Vec2 p, Vec2 a, Vec2 b);

}  // namespace nativeimpl
