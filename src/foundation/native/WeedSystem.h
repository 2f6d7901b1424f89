#pragma once
// The native weed world: blades as chains of springy segments. A weed allocates its records once and
// then writes placement, forces and settings straight into them through these handles.

#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/native/NativePhysics.h"
#include "native_impl.h"

namespace TamselNative {

class WeedHandle {
public:
    WeedHandle() = default;
    explicit WeedHandle(WeedImpl* impl) : impl_(impl) {}

    void SetPosition(engine::Vector2 p) { impl_->position = {p.x, p.y}; }
    void SetRotation(float degrees) { impl_->rotation = degrees; }
    void SetLocalScale(engine::Vector2 s) { impl_->local_scale = {s.x, s.y}; }
    // The library consumes it in each spring step, so additions never pile up across steps.
    engine::Vector2 externalForce() const { return {impl_->external_force.x, impl_->external_force.y}; }
    void SetExternalForce(engine::Vector2 f) { impl_->external_force = {f.x, f.y}; }

    explicit operator bool() const { return impl_ != nullptr; }
    WeedImpl* impl() const { return impl_; }

private:
    WeedImpl* impl_ = nullptr;
};

class BladeHandle {
public:
    BladeHandle() = default;
    explicit BladeHandle(BladeImpl* impl) : impl_(impl) {}

    void SetDampingValue(float v) { impl_->damping_value = v; }
    void SetDampingDecay(float v) { impl_->damping_decay = v; }
    void SetStiffnessMin(float v) { impl_->stiffness_min = v; }
    void SetStiffnessMax(float v) { impl_->stiffness_max = v; }
    void SetRho(float v) { impl_->rho = v; }
    // In the weed's local, unscaled and unrotated frame.
    engine::Vector2 rootPosition() const { return {impl_->root_position.x, impl_->root_position.y}; }
    void SetRootPosition(engine::Vector2 p) { impl_->root_position = {p.x, p.y}; }

    explicit operator bool() const { return impl_ != nullptr; }
    BladeImpl* impl() const { return impl_; }

private:
    BladeImpl* impl_ = nullptr;
};

class SegmentHandle {
public:
    SegmentHandle() = default;
    explicit SegmentHandle(SegmentImpl* impl) : impl_(impl) {}

    engine::Vector2 position() const { return {impl_->position.x, impl_->position.y}; }
    void SetPosition(engine::Vector2 p) { impl_->position = {p.x, p.y}; }
    float rotation() const { return impl_->rotation; }
    void SetRotation(float degrees) { impl_->rotation = degrees; }
    engine::Vector2 externalForce() const { return {impl_->external_force.x, impl_->external_force.y}; }
    void SetExternalForce(engine::Vector2 f) { impl_->external_force = {f.x, f.y}; }
    float growProgress() const { return impl_->grow_progress; }
    void SetGrowProgress(float v) { impl_->grow_progress = v; }
    float theta() const { return impl_->theta; }
    void SetTheta(float v) { impl_->theta = v; }
    float length() const { return impl_->length; }
    void SetLength(float v) { impl_->length = v; }
    float relativeLength() const { return impl_->relative_length; }
    void SetRelativeLength(float v) { impl_->relative_length = v; }
    void SetWorldNormal(engine::Vector2 n) { impl_->world_normal = {n.x, n.y}; }
    void SetLocalNormal(engine::Vector2 n) { impl_->local_normal = {n.x, n.y}; }
    void SetThetaRest(float v) { impl_->theta_rest = v; }
    void SetThetaPrev(float v) { impl_->theta_prev = v; }
    void SetThetaPrevPrev(float v) { impl_->theta_prev_prev = v; }
    void SetStiffnessValue(float v) { impl_->stiffness_value = v; }
    void SetDampingValue(float v) { impl_->damping_value = v; }

    // Every later spring step moves that capsule with the segment. An empty handle unbinds.
    void BindCollider(CapsuleColliderHandle collider);

    explicit operator bool() const { return impl_ != nullptr; }
    SegmentImpl* impl() const { return impl_; }

private:
    SegmentImpl* impl_ = nullptr;
};

// A weed's records as the library returned them, copied into the game.
class WeedData {
public:
    WeedData() = default;
    explicit WeedData(const ::WeedData& data) : data_(data) {}

    WeedHandle GetWeed() const { return WeedHandle(data_.handle); }
    // Both raise the index error outside the weed's lists.
    BladeHandle GetBlade(int i) const;
    SegmentHandle GetSegment(int i) const;

    int bladeCount() const { return data_.blades.size; }
    int segmentCount() const { return data_.segments.size; }
    // One bone per control point: segments + 1 for every blade.
    int controlPointCount() const { return data_.blades.size + data_.segments.size; }

private:
    ::WeedData data_ = {};
};

class WeedSystem {
public:
    using EnvironmentState = ::EnvironmentState;

    // Drops every weed of the last scene; their records and handles become invalid.
    static void Init();
    // segmentCount[b] is the number of segments of blade b. The index error when the list is shorter
    // than bladeCount.
    static WeedData AllocateWeed(int bladeCount, const std::vector<int>& segmentCount);
    static void UpdateWeedPhysics(WeedHandle weed);
    // Fills one bone per control point into `bones`, which is never resized, and returns the bounds
    // (min x, max x, min y, max y) in the weed's local space, (0, 0, 0, 0) when none were written. An
    // array shorter than the weed needs, or a weed this system did not allocate, is an error.
    static engine::Vector4 UpdateWeedBones(WeedHandle weed, std::vector<engine::Vector4>& bones);
    static void UpdateEnvironment(EnvironmentState state);

private:
    // Control points of every weed allocated since the last Init, for the bone array check.
    static inline std::unordered_map<const WeedImpl*, int> controlPoints_;
};

}  // namespace TamselNative
