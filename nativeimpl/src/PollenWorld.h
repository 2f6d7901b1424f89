// The pollen world: grains drifting through a stage, touched by the player, streaming into seeds.
//
// Grains live in a fixed pool kept dense (a dropped grain's slot is filled by the last one), so the
// output buffer holds exactly the live grains and the step touches nothing else. The grains are kept
// as one array per field, stepped four at a time with the same operations as one at a time, and the
// game's records are written from them at the end of each step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FastMath.h"
#include "PollenStepTypes.h"
#include "native_impl.h"

namespace nativeimpl {

class PollenWorld {
public:
    // Grains beyond this many are not spawned.
    static constexpr int32_t kCapacity = 16384;

    PollenSystemInputState* Init(int32_t seedCount);
    PollenSystemOutputState* Update();
    void Spawn(const PollenSpawn* spawns, int32_t count, int32_t flags);
    void ForceFindTarget();

    int32_t LiveCount() const { return count_; }

private:
    // Slots past the last grain, so that a block of lanes never runs off the arrays.
    static constexpr int32_t kBlock = 8;
    static constexpr int32_t kSlots = kCapacity + kBlock;

    bool IsOpen(int32_t seed) const;
    int32_t ActiveSeed() const;
    uint32_t NextRandom();
    static PollenFields FieldsOf(std::vector<float>& floats, std::vector<int32_t>& ints, size_t slots);
    // Whether no seed can fill up within this step: then the grains may be stepped in any order.
    bool SeedsStayOpen(const PollenStepValues& k);
    static void CopyGrain(const PollenFields& from, int32_t i, const PollenFields& to, int32_t j);
    void StepInOrder(const PollenStepValues& k, int32_t& hits, int32_t& consumed);
    void StepInBlocks(const PollenStepValues& k, int32_t& hits, int32_t& consumed);
    // The game's records of grains first.. from the fields.
    void WriteRecords(int32_t first);
    // The seeds as this step starts, one array per field, with a closed seed after the last.
    void TakeSeeds();
    PollenSeedView SeedView() const;

    std::vector<float> floats_;
    std::vector<int32_t> ints_;
    PollenFields grains_ = {};
    // A single grain repeated over a block's lanes, for stepping grains one by one.
    std::vector<float> laneFloats_;
    std::vector<int32_t> laneInts_;
    PollenFields lane_ = {};
    std::vector<PollenBlockResult> blockResults_;
    bool wide_ = false;
    bool ordered_ = false;
    std::vector<int32_t> reach_;  // per seed, grains that could be absorbed by it this step
    std::vector<float> seedX_;
    std::vector<float> seedY_;
    std::vector<float> seedRadius_;
    std::vector<int32_t> seedOpen_;  // -1 open, 0 closed
    std::vector<Pollen> records_;
    std::vector<SeedHandleImpl> seeds_;
    int32_t count_ = 0;
    float time_ = 0.0f;
    static constexpr uint32_t kRandomStart = 0x9E3779B9u;
    uint32_t random_ = kRandomStart;
    PollenSystemInputState input_ = {};
    PollenSystemOutputState output_ = {};
};

}  // namespace nativeimpl
