// The pollen world: grains drifting through a stage, touched by the player, streaming into seeds.
//
// Grains live in a fixed pool kept dense (a dropped grain's slot is filled by the last one), so the
// output buffer holds exactly the live grains and the step touches nothing else. The hot state of a
// grain is kept apart from the record the game reads, which is rewritten every step.
#pragma once

#include <cstdint>
#include <vector>

#include "FastMath.h"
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
    enum : uint8_t { kTouched = 1, kBornTouched = 2 };

    struct Grain {
        Vec2 position;
        Vec2 velocity;
        float color;
        float alpha;
        float timer;  // seconds until the grain can be touched or starts homing
        float gravityScale;
        float phase;     // offset into the drift field, so neighbours do not move in lockstep
        float lost;      // seconds a touched grain has had no open seed to go to
        int32_t target;  // seed index, -1 for none
        uint8_t flags;
        uint8_t appearance;
    };

    bool IsOpen(int32_t seed) const;
    int32_t ActiveSeed() const;
    uint32_t NextRandom();

    std::vector<Grain> grains_;
    std::vector<Pollen> records_;
    std::vector<SeedHandleImpl> seeds_;
    int32_t count_ = 0;
    float time_ = 0.0f;
    uint32_t random_ = 0x9E3779B9u;
    PollenSystemInputState input_ = {};
    PollenSystemOutputState output_ = {};
};

}  // namespace nativeimpl
