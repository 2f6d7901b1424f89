// The weed world: blades as chains of angular springs, posed from the root outward.
//
// A weed's records are allocated once, contiguously, and stay in place until the next Init. The
// spring step works blade by blade over small scratch arrays sized at allocation, so
// stepping never allocates.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "CollisionWorld.h"
#include "FastMath.h"
#include "native_impl.h"

namespace nativeimpl {

struct WeedFrame;

class WeedWorld {
public:
    void Init();
    WeedData* Allocate(int32_t bladeCount, const int32_t* segmentCount);
    void Step(WeedImpl* weed);
    void WriteBones(WeedImpl* weed, NativeVector4* bones, NativeVector4* bounds) const;
    void SetEnvironment(const EnvironmentState& state);
    // The collision world told of every bound collider position a spring step writes.
    void SetCollisionWorld(CollisionWorld* world) { collision_ = world; }

    int32_t WeedCount() const { return static_cast<int32_t>(records_.size()); }

private:
    // A sine and cosine together with the angle they belong to, reused while the angle stays.
    struct Turn {
        float angle;
        float s;
        float c;
    };

    struct WeedRecord {
        WeedImpl impl;
        int32_t bladeCount;
        int32_t segmentCount;
        BladeImpl* blades;
        SegmentImpl* segments;
        const int32_t* bladeSegments;  // segments per blade
        // Per segment, each blade's run padded to whole blocks of four: the theta of the last pose
        // with its sine and cosine, which the step writes in whole blocks.
        float* turnAngles;
        float* turnSines;
        float* turnCosines;
        int32_t* colliderHints;  // per segment, for the collider listener
        Turn rotation;           // of the weed's rotation in radians
        WeedData data;
    };

    struct WeedStorage {
        std::vector<BladeImpl> blades;
        std::vector<SegmentImpl> segments;
        std::vector<BladeImpl*> bladePointers;
        std::vector<SegmentImpl*> segmentPointers;
        std::vector<int32_t> bladeSegments;
        std::vector<float> turnAngles;
        std::vector<float> turnSines;
        std::vector<float> turnCosines;
        std::vector<int32_t> colliderHints;
    };

    // The record of a weed pointer this world handed out, looked up by address only: a stale or foreign
    // pointer is never read through.
    WeedRecord* Find(const WeedImpl* weed) const;
    // The spring step of every blade; the wide copy is the same code built for AVX2 where the
    // processor has it.
    static bool WideAvailable();
    void StepBlades(WeedRecord& record, const WeedFrame& frame);
    void StepBladesWide(WeedRecord& record, const WeedFrame& frame);
    void StepBladesBody(WeedRecord& record, const WeedFrame& frame);

    std::deque<WeedRecord> records_;
    std::unordered_map<const WeedImpl*, WeedRecord*> byHandle_;
    std::deque<WeedStorage> storage_;
    EnvironmentState environment_ = {{0.0f, 0.0f}, 0.02f};
    CollisionWorld* collision_ = nullptr;
    bool wide_ = false;

    // Per-segment scratch of one blade: pose relative to the root, torque at each joint.
    std::vector<Vec2> scratchPosition_;
    std::vector<Vec2> scratchDirection_;
    std::vector<float> scratchTorque_;
};

}  // namespace nativeimpl
