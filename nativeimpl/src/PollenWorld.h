// The pollen world: grains drifting through a stage, touched by the player, streaming into seeds.
//
// Grains live in a fixed pool kept dense (a dropped grain's slot is filled by the last one), so the
// output buffer holds exactly the live grains and the step touches nothing else. Each grain holds the
// record the game reads at its front.
#pragma once

#include <cstddef>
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

    // A grain starts with the record the game reads (the same fields in the same places), so the
    // step updates the records in place and the output walks the grains at their own stride.
    struct Grain {
        Vec2 position;
        Vec2 velocity;
        float color;
        float alpha;
        int32_t state;       // 1 drifting, 2 touched
        int32_t appearance;  // atlas cell
        float timer;         // seconds until the grain can be touched or starts homing
        float gravityScale;
        float phase;     // offset into the drift field, so neighbours do not move in lockstep
        float lost;      // seconds a touched grain has had no open seed to go to
        int32_t target;  // seed index, -1 for none
        uint8_t flags;
    };
    static_assert(offsetof(Grain, position) == offsetof(Pollen, position) &&
                      offsetof(Grain, velocity) == offsetof(Pollen, velocity) &&
                      offsetof(Grain, color) == offsetof(Pollen, color) &&
                      offsetof(Grain, alpha) == offsetof(Pollen, alpha) &&
                      offsetof(Grain, state) == offsetof(Pollen, state) &&
                      offsetof(Grain, appearance) == offsetof(Pollen, appearance),
                  "a grain starts with the game's record");

    bool IsOpen(int32_t seed) const;
    int32_t ActiveSeed() const;
    uint32_t NextRandom();

    std::vector<Grain> grains_;
    std::vector<SeedHandleImpl> seeds_;
    int32_t count_ = 0;
    float time_ = 0.0f;
    uint32_t random_ = 0x9E3779B9u;
    PollenSystemInputState input_ = {};
    PollenSystemOutputState output_ = {};
};

}  // namespace nativeimpl
