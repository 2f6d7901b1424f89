#include "CollisionWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nativeimpl {

namespace {

// Earliest t >= 0 at which the moving point reaches the circle, for a point that starts outside it;
// a value above 1 when it never does within the sweep.
float SweepPointAgainstCircle(Vec2 from, Vec2 delta, float deltaSquared, Vec2 centre, float radius) {
    const Vec2 m = from - centre;
    const float b = Dot(m, delta);
    if (b >= 0.0f) return 2.0f;  // moving away
    const float c = LengthSquared(m) - radius * radius;
    const float discriminant = b * b - deltaSquared * c;
    if (discriminant < 0.0f) return 2.0f;
    return std::max(0.0f, (-b - std::sqrt(discriminant)) / deltaSquared);
}

}  // namespace

Vec2 ClosestPointOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = LengthSquared(ab);
    if (lengthSquared <= 0.0f) return a;
    const float t = Clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

float SweepPointAgainstCapsule(Vec2 from, Vec2 delta, Vec2 a, Vec2 b, float radius) {
    if (LengthSquared(from - ClosestPointOnSegment(from, a, b)) <= radius * radius) return 0.0f;
    const float deltaSquared = LengthSquared(delta);
    if (deltaSquared <= 0.0f) return -1.0f;

    float best = SweepPointAgainstCircle(from, delta, deltaSquared, a, radius);
    const Vec2 ab = b - a;
    const float axisSquared = LengthSquared(ab);
    if (axisSquared > 1.0e-12f) {
        best = std::min(best, SweepPointAgainstCircle(from, delta, deltaSquared, b, radius));
        // The flat side facing the start: the line at distance radius from the axis.
        const float axisLength = std::sqrt(axisSquared);
        const Vec2 u = ab * (1.0f / axisLength);
        const Vec2 n = {-u.y, u.x};
        const float side = Dot(from - a, n);
        const float approach = Dot(delta, n);
        if (side * approach < 0.0f) {
            const float t = (std::fabs(side) - radius) / std::fabs(approach);
            if (t >= 0.0f && t < best) {
                const float along = Dot(from + delta * t - a, u);
                if (along >= 0.0f && along <= axisLength) best = t;
            }
        }
    }
    return best <= 1.0f ? best : -1.0f;
}

NativePhysicsInputState* CollisionWorld::Init() {
    entries_.clear();
    bases_.clear();
    circles_.clear();
    capsules_.clear();
    // Give the memory back: a scene's world is dropped whole.
    entries_.shrink_to_fit();
    bases_.shrink_to_fit();
    circles_.shrink_to_fit();
    capsules_.shrink_to_fit();
    shapes_.clear();
    boxes_.clear();
    grid_.Build(boxes_);
    snapshotStale_ = false;
    input_ = {};
    result_ = {};
    result_.index = -1;
    return &input_;
}

CircleColliderImpl* CollisionWorld::CreateCircle(int32_t layer) {
    BaseColliderImpl& base = bases_.emplace_back(BaseColliderImpl{{0.0f, 0.0f}, 0, layer});
    CircleColliderImpl& circle = circles_.emplace_back(CircleColliderImpl{&base, 0.0f});
    entries_.push_back({&base, &circle, nullptr});
    snapshotStale_ = true;
    return &circle;
}

CapsuleColliderImpl* CollisionWorld::CreateCapsule(int32_t layer) {
    BaseColliderImpl& base = bases_.emplace_back(BaseColliderImpl{{0.0f, 0.0f}, 0, layer});
    CapsuleColliderImpl& capsule = capsules_.emplace_back();
    capsule = {};
    capsule.base_ptr = &base;
    capsule.up = {0.0f, 1.0f};
    capsule.right = {1.0f, 0.0f};
    entries_.push_back({&base, nullptr, &capsule});
    snapshotStale_ = true;
    return &capsule;
}

void CollisionWorld::Update() {
    TakeSnapshot();
}

void CollisionWorld::TakeSnapshot() {
    shapes_.clear();
    boxes_.clear();
    const int32_t count = static_cast<int32_t>(entries_.size());
    for (int32_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[static_cast<size_t>(i)];
        const BaseColliderImpl& base = *entry.base;
        const Vec2 a = ToVec2(base.position);
        Vec2 b = a;
        float radius;
        if (entry.capsule) {
            CapsuleColliderImpl& capsule = *entry.capsule;
            const float length = std::max(0.0f, capsule.length);
            const SinCos sc = FastSinCos(capsule.rotation);
            capsule.up = {sc.s, sc.c};
            capsule.right = {sc.c, -sc.s};
            b = a + Vec2{sc.s, sc.c} * length;
            capsule.top = ToNative(b);
            radius = capsule.radius;
        } else {
            radius = entry.circle->radius;
        }
        if (base.state != 1) continue;
        radius = std::max(0.0f, radius);
        // A collider with non-finite values cannot be hit; keeping it out protects the grid.
        if (!IsFinite(a) || !IsFinite(b) || !std::isfinite(radius)) continue;
        shapes_.push_back({a, b, radius, base.layer, i});
        boxes_.push_back({std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius,
                          std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius});
    }
    grid_.Build(boxes_);
    snapshotStale_ = false;
}

const NativeSweepResult* CollisionWorld::Sweep(Vec2 from, Vec2 to, float radius, int32_t layer) {
    result_ = {};
    result_.index = -1;
    if (!IsFinite(from) || !IsFinite(to) || !std::isfinite(radius)) return &result_;
    if (snapshotStale_) TakeSnapshot();
    radius = std::max(0.0f, radius);

    const Vec2 delta = to - from;
    float bestT = std::numeric_limits<float>::infinity();
    int32_t bestSlot = -1;
    auto test = [&](int32_t slot) {
        const Shape& shape = shapes_[static_cast<size_t>(slot)];
        if (shape.layer != layer) return;
        if (bestT == 0.0f && shape.index > shapes_[static_cast<size_t>(bestSlot)].index) return;
        const float t = SweepPointAgainstCapsule(from, delta, shape.a, shape.b, shape.radius + radius);
        if (t < 0.0f) return;
        // Earliest contact wins; at equal times the lower creation number.
        if (t < bestT || (t == bestT && shape.index < shapes_[static_cast<size_t>(bestSlot)].index)) {
            bestT = t;
            bestSlot = slot;
        }
    };
    const Box query = {std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius,
                       std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius};
    if (!grid_.Query(query, test)) {
        for (int32_t slot = 0; slot < static_cast<int32_t>(shapes_.size()); ++slot) test(slot);
    }
    if (bestSlot < 0) return &result_;

    const Shape& shape = shapes_[static_cast<size_t>(bestSlot)];
    const Vec2 centre = from + delta * bestT;
    const Vec2 offset = centre - ClosestPointOnSegment(centre, shape.a, shape.b);
    const float distance = std::sqrt(LengthSquared(offset));
    Vec2 normal;
    if (distance > 1.0e-6f) {
        normal = offset * (1.0f / distance);
    } else if (LengthSquared(delta) > 0.0f) {
        normal = delta * (-1.0f / std::sqrt(LengthSquared(delta)));  // centred on the axis: face the motion
    } else {
        normal = {0.0f, 1.0f};
    }
    result_.position = ToNative(centre);
    result_.normal = ToNative(normal);
    result_.index = shape.index;
    result_.penetration = bestT == 0.0f ? std::max(0.0f, shape.radius + radius - distance) : 0.0f;
    return &result_;
}

}  // namespace nativeimpl
