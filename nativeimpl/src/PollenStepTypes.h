// What the pollen step's lane kernels share: plain records only, so that the kernel built for wider
// registers (PollenStepWide.cpp) shares no inline code with the rest of the library.
#pragma once

#include <cstdint>

namespace nativeimpl {

// The grains, one array per field, each with room for a block past the last grain.
struct PollenFields {
    float* x;
    float* y;
    float* vx;
    float* vy;
    float* color;
    float* alpha;
    float* timer;  // seconds until the grain can be touched or starts homing
    float* gravityScale;
    float* phase;         // offset into the drift field, so neighbours do not move in lockstep
    float* lost;          // seconds a touched grain has had no open seed to go to
    int32_t* target;      // seed index, -1 for none
    int32_t* appearance;  // atlas cell
    int32_t* flags;       // kPollenTouched, kPollenBornTouched
};

constexpr int32_t kPollenTouched = 1;
constexpr int32_t kPollenBornTouched = 2;

// The seeds as the step sees them, one array per field, with a closed seed at index `count`.
struct PollenSeedView {
    const float* x;
    const float* y;
    const float* radius;
    const int32_t* open;  // -1 open, 0 closed
    int32_t count;
};

// The values every grain of a step shares.
struct PollenStepValues {
    float dt;
    float gravityX, gravityY;
    float gravityDirectionX, gravityDirectionY;
    float driftKeep;
    float sideKeep;
    float attractBlend;
    float seedAccel;
    float approachAccel;  // seed acceleration plus the fade acceleration
    float gravityAccel;
    float colorStep;
    float alphaStep;
    float attractSpeed;
    float pullSpeed;    // share of the attraction straight at the player, on a silk sweep
    float swirlSpeed;   // share along the thread
    bool playerActive;  // the player touches grains
    bool pulls;         // and pulls those within reach
    bool swirls;        // sideways, along a silk sweep
    float playerX, playerY;
    float sweepAxisX, sweepAxisY;
    float sweepAxisSquared;
    float collisionSquared;
    float attractSquared;
    float visionX, visionY;
    float visionSquared;
    int32_t activeSeed;
    float flowTime;
};

// What one block of lanes did: a bit per lane.
struct PollenBlockResult {
    uint32_t gone;      // left the world (absorbed, faded out, out of sight)
    uint32_t absorbed;  // absorbed by its target seed
    uint32_t touched;   // touched by the player in this step
};

// Steps the grains 0..count in blocks of lanes, writing each block's result; the arrays hold room for
// the last block past `count`. Lanes past `count` are stepped too, on whatever they hold.
void PollenStepNarrow(const PollenFields& f, int32_t count, const PollenStepValues& k,
                      const PollenSeedView& seeds, PollenBlockResult* results);
// The same eight lanes at a time, where the processor has the registers for it (PollenWideAvailable).
bool PollenWideAvailable();
void PollenStepWide(const PollenFields& f, int32_t count, const PollenStepValues& k,
                    const PollenSeedView& seeds, PollenBlockResult* results);

// The game's records (eight 32-bit words each) of grains first..count from the fields, a block at a time
// from the block holding `first`: records up to the end of the last block are written.
void PollenWriteNarrow(const PollenFields& f, int32_t first, int32_t count, float* records);
void PollenWriteWide(const PollenFields& f, int32_t first, int32_t count, float* records);

}  // namespace nativeimpl
