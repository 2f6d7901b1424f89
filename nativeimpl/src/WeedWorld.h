// The weed world: blades as chains of angular springs, posed from the root outward.
//
// A weed's records are allocated once, contiguously, and stay in place until the next Init. The
// spring step works blade by blade in two passes over small scratch arrays sized at allocation, so
// stepping never allocates.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "FastMath.h"
#include "native_impl.h"

namespace nativeimpl {

class WeedWorld {
public:
    void Init();
    WeedData* Allocate(int32_t bladeCount, const int32_t* segmentCount);
    void Step(WeedImpl* weed);
    void WriteBones(WeedImpl* weed, NativeVector4* bones, NativeVector4* bounds) const;
    void SetEnvironment(const EnvironmentState& state);
    // Told the address of every bound collider position a spring step writes.
    void SetColliderListener(void (*listener)(const void* position)) { colliderListener_ = listener; }

    int32_t WeedCount() const { return static_cast<int32_t>(records_.size()); }

private:
    struct WeedRecord {
        WeedImpl impl;
        int32_t bladeCount;
        int32_t segmentCount;
        BladeImpl* blades;
        SegmentImpl* segments;
        const int32_t* bladeSegments;  // segments per blade
        WeedData data;
    };

    struct WeedStorage {
        std::vector<BladeImpl> blades;
        std::vector<SegmentImpl> segments;
        std::vector<BladeImpl*> bladePointers;
        std::vector<SegmentImpl*> segmentPointers;
        std::vector<int32_t> bladeSegments;
    };

    // The record of a weed pointer this world handed out, looked up by address only: a stale or foreign
    // pointer is never read through.
    WeedRecord* Find(const WeedImpl* weed) const;

    std::deque<WeedRecord> records_;
    std::unordered_map<const WeedImpl*, WeedRecord*> byHandle_;
    std::deque<WeedStorage> storage_;
    EnvironmentState environment_ = {{0.0f, 0.0f}, 0.02f};
    void (*colliderListener_)(const void* position) = nullptr;

    // Per-segment scratch of one blade: pose relative to the root, and torque.
    mutable std::vector<Vec2> scratchPosition_;
    mutable std::vector<Vec2> scratchDirection_;
    mutable std::vector<float> scratchTorque_;
};

}  // namespace nativeimpl
