// The weed world: blades as chains of angular springs, posed from the root outward.
//
// A weed's records are allocated once, contiguously, and stay in place until the next Init. The
// spring step works blade by blade in two passes over small scratch arrays sized at allocation, so
// stepping never allocates.
#pragma once

#include <cstdint>
#include <deque>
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

    int32_t WeedCount() const { return static_cast<int32_t>(records_.size()); }

private:
    static constexpr uint32_t kMagic = 0x57454544u;

    // The public weed record comes first, so the pointer handed out is also the record's address.
    struct WeedRecord {
        WeedImpl impl;
        uint32_t magic;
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

    WeedRecord* Find(WeedImpl* weed) const;

    std::deque<WeedRecord> records_;
    std::deque<WeedStorage> storage_;
    EnvironmentState environment_ = {{0.0f, 0.0f}, 0.02f};

    // Per-segment scratch of one blade: pose relative to the root, and torque.
    mutable std::vector<Vec2> scratchPosition_;
    mutable std::vector<Vec2> scratchDirection_;
    mutable std::vector<float> scratchTorque_;
};

}  // namespace nativeimpl
