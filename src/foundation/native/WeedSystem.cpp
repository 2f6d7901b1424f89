/*
 * Guards the way into the native weed world, whose records the game edits in place through
 * handles. AllocateWeed notes each new weed's control point count, and the physics and bone calls
 * look the weed up there before passing its pointer on. Init empties the native world and that
 * table together, so it has to come before a scene's first allocation.
 */
#include "foundation/native/WeedSystem.h"

#include <string>

#include "engine/core/Errors.h"
#include "foundation/native/NativeEntryPoints.h"

namespace TamselNative {

static_assert(sizeof(engine::Vector4) == sizeof(NativeVector4) &&
                  alignof(engine::Vector4) == alignof(NativeVector4),
              "bones are handed to the library as they are stored");

void SegmentHandle::BindCollider(CapsuleColliderHandle collider) {
    CapsuleColliderImpl* capsule = collider.impl();
    // The segment keeps addresses inside the capsule's records, not copies, so unbind it before
    // those records go away.
    impl_->collider_position = capsule ? &capsule->base_ptr->position : nullptr;
    impl_->collider_rotation = capsule ? &capsule->rotation : nullptr;
}

BladeHandle WeedData::GetBlade(int i) const {
    if (i < 0 || i >= data_.blades.size || !data_.blades.ptr) throw engine::IndexOutOfRangeException();
    return BladeHandle(static_cast<BladeImpl* const*>(data_.blades.ptr)[i]);
}

SegmentHandle WeedData::GetSegment(int i) const {
    if (i < 0 || i >= data_.segments.size || !data_.segments.ptr) throw engine::IndexOutOfRangeException();
    return SegmentHandle(static_cast<SegmentImpl* const*>(data_.segments.ptr)[i]);
}

void WeedSystem::Init() {
    Native::weed_init();
    // Old record pointers are the keys here; left in place, a handle from the last scene would
    // still pass the checks below.
    controlPoints_.clear();
}

WeedData WeedSystem::AllocateWeed(int bladeCount, const std::vector<int>& segmentCount) {
    if (bladeCount < 0 || static_cast<size_t>(bladeCount) > segmentCount.size()) {
        throw engine::IndexOutOfRangeException();
    }
    // Entries past bladeCount are ignored: 2 blades with {3, 4, 5} use 3 and 4, giving 2 + 7 = 9
    // control points.
    std::vector<int32_t> counts(segmentCount.begin(), segmentCount.begin() + bladeCount);
    const ::WeedData* data = Native::allocate_weed(bladeCount, counts.empty() ? nullptr : counts.data());
    if (!data || !data->handle) {
        throw engine::InvalidOperationException("The native weed world could not allocate a weed");
    }
    WeedData weed(*data);
    controlPoints_[data->handle] = weed.controlPointCount();
    return weed;
}

void WeedSystem::UpdateWeedPhysics(WeedHandle weed) {
    if (!controlPoints_.contains(weed.impl())) {
        throw engine::ArgumentException("UpdateWeedPhysics: the weed was not allocated by the weed system");
    }
    Native::update_weed_physics(weed.impl());
}

engine::Vector4 WeedSystem::UpdateWeedBones(WeedHandle weed, std::vector<engine::Vector4>& bones) {
    const auto known = controlPoints_.find(weed.impl());
    if (known == controlPoints_.end()) {
        throw engine::ArgumentException("UpdateWeedBones: the weed was not allocated by the weed system");
    }
    if (bones.size() < static_cast<size_t>(known->second)) {
        throw engine::ArgumentException("UpdateWeedBones: the bone array holds " +
                                        std::to_string(bones.size()) + " entries, the weed needs " +
                                        std::to_string(known->second));
    }
    NativeVector4 bounds = {0.0f, 0.0f, 0.0f, 0.0f};
    // The library writes straight into the vector's storage, which is why the size check comes
    // first and the layout assertion above must hold.
    Native::update_weed_bones(weed.impl(), reinterpret_cast<NativeVector4*>(bones.data()), &bounds);
    return {bounds.x, bounds.y, bounds.z, bounds.w};
}

void WeedSystem::UpdateEnvironment(EnvironmentState state) {
    Native::update_environment(&state);
}

}  // namespace TamselNative
