#pragma once
// The native collision world: circles and capsules that stage objects register, and the swept-circle
// queries of the player and the tips. Separate from the engine's 2D physics.
//
// Handles point straight into library records: every per-step write goes into library memory, no
// record is copied or converted, and a sweep allocates nothing.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/ITransformable.h"
#include "native_impl.h"

namespace TamselNative {

// Tells the collision world that a collider's position or shape was written, so its sweeps need not
// compare every record to find out. Does nothing with a library that cannot be told.
void AnnounceColliderWrite(const BaseColliderImpl* base);

class CircleColliderHandle {
public:
    CircleColliderHandle() = default;
    explicit CircleColliderHandle(CircleColliderImpl* impl) : impl_(impl) {}

    void SetPosition(engine::Vector2 p) {
        if (!impl_) return;
        impl_->base_ptr->position = {p.x, p.y};
        AnnounceColliderWrite(impl_->base_ptr);
    }
    float radius() const { return impl_ ? impl_->radius : 0.0f; }
    void SetRadius(float r) {
        if (!impl_) return;
        impl_->radius = r;
        AnnounceColliderWrite(impl_->base_ptr);
    }
    void SetEnabled(bool enabled) {
        if (impl_) impl_->base_ptr->state = enabled ? 1 : 0;
    }

    explicit operator bool() const { return impl_ != nullptr; }
    CircleColliderImpl* impl() const { return impl_; }

private:
    CircleColliderImpl* impl_ = nullptr;
};

class CapsuleColliderHandle {
public:
    CapsuleColliderHandle() = default;
    explicit CapsuleColliderHandle(CapsuleColliderImpl* impl) : impl_(impl) {}

    void SetPosition(engine::Vector2 p) {
        if (!impl_) return;
        impl_->base_ptr->position = {p.x, p.y};
        AnnounceColliderWrite(impl_->base_ptr);
    }
    // Radians, clockwise from +Y: the axis runs from the position along (sin r, cos r).
    void SetRotation(float radians) {
        if (!impl_) return;
        impl_->rotation = radians;
        AnnounceColliderWrite(impl_->base_ptr);
    }
    void SetLength(float length) {
        if (!impl_) return;
        impl_->length = length;
        AnnounceColliderWrite(impl_->base_ptr);
    }
    void SetRadius(float radius) {
        if (!impl_) return;
        impl_->radius = radius;
        AnnounceColliderWrite(impl_->base_ptr);
    }
    void SetEnabled(bool enabled) {
        if (impl_) impl_->base_ptr->state = enabled ? 1 : 0;
    }

    explicit operator bool() const { return impl_ != nullptr; }
    CapsuleColliderImpl* impl() const { return impl_; }

private:
    CapsuleColliderImpl* impl_ = nullptr;
};

// The game-side answer of a sweep. `hit` is the owner of the collider hit, valid for the current call.
struct SweepResult {
    engine::Vector2 position;
    engine::Vector2 normal;
    ITransformable* hit = nullptr;
    float penetration = 0.0f;
};

class NativePhysics {
public:
    using InputState = ::NativePhysicsInputState;
    using OutputState = ::NativePhysicsOutputState;
    using NativeSweepResult = ::NativeSweepResult;

    // A new empty world: creation numbers start at 0 again and the owner list is cleared.
    static void Init();
    static void Step(bool debugDraw);

    // The state is not written here; callers set it next.
    static CapsuleColliderHandle CreateCapsuleCollider(ITransformable* owner, engine::Vector2 position,
                                                       float rotation, float radius, float length, int layer);
    static CircleColliderHandle CreateCircleCollider(ITransformable* owner, engine::Vector2 position,
                                                     float radius, int layer);

    // Every field is zero and `hit` is none when nothing was touched.
    static SweepResult Sweep(engine::Vector2 from, engine::Vector2 to, float radius, int layer);

    static int ownerCount() { return static_cast<int>(owners_.size()); }
    // The owner of creation number `index`: the index error outside the list; none once an owner that is
    // an engine object was destroyed.
    static ITransformable* GetOwner(int index);

private:
    // An owner that is an engine object is held weakly; any other owner must outlive the scene's world.
    struct Owner {
        ITransformable* pointer;
        std::shared_ptr<engine::ObjectControl> control;
    };

    static void AddOwner(ITransformable* owner);
    friend void AnnounceColliderWrite(const BaseColliderImpl* base);

    static inline InputState* input_ = nullptr;
    // Whether this scene's world takes announcements of writes.
    static inline bool announcing_ = false;
    static inline std::vector<Owner> owners_;
};

}  // namespace TamselNative
