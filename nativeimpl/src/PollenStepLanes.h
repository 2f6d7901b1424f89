// The pollen step for one block of POLLEN_LANES grains, included once per lane width: everything here
// has internal linkage, so the copy built for wider registers never stands in for the narrow one.
//
// Every branch of a grain's step is taken by every lane and each lane's own outcome selected, so a
// lane gets exactly the operations one grain stepped alone gets, in the same order.
#ifndef POLLEN_LANES
#error "define POLLEN_LANES (4 or 8) before including PollenStepLanes.h"
#endif

#include <cstdint>

#include "PollenStepTypes.h"

namespace nativeimpl {
namespace {

// Grains per block. Loads, stores, masks and the stride of the loops below all follow from it.
constexpr int kLanes = POLLEN_LANES;
using F = float __attribute__((vector_size(4 * POLLEN_LANES)));
using I = int32_t __attribute__((vector_size(4 * POLLEN_LANES)));

constexpr float kDriftSpeed = 0.35f;
constexpr float kDriftFrequency = 0.8f;
constexpr float kSweepSwirlLane = 0.6f;
constexpr float kMaxHomingSpeedLane = 30.0f;
// Measured in seed radii: a seed of radius 0.5 makes a homing grain count as approaching within
// 1.5 of its centre.
constexpr float kApproachRadiiLane = 3.0f;
constexpr float kApproachAlphaLane = 0.5f;
constexpr float kLostLingerLane = 1.0f;

// The copy through memcpy asks for no alignment beyond that of a float, so a block may start at
// any index the arrays can hold.
inline F LoadF(const float* p) {
    F v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline I LoadI(const int32_t* p) {
    I v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
inline void StoreF(float* p, F v) {
    __builtin_memcpy(p, &v, sizeof v);
}
inline void StoreI(int32_t* p, I v) {
    __builtin_memcpy(p, &v, sizeof v);
}
// Adding to a zero vector spreads the scalar over the lanes. A negative zero comes out as positive
// zero.
inline F Splat(float v) {
    return F{} + v;
}
inline I SplatI(int32_t v) {
    return I{} + v;
}

#if POLLEN_LANES == 8
// Takes a where the mask is set and b elsewhere; the builtin wants them the other way round. It
// looks only at each lane's top bit, while the narrow form below mixes bit by bit, so masks must
// be all ones or all zeros per lane.
inline F Select(I m, F a, F b) {
    return __builtin_ia32_blendvps256(b, a, reinterpret_cast<F>(m));
}
inline F Sqrt(F v) {
    return __builtin_ia32_sqrtps256(v);
}
// Packs the mask into one bit per lane, lane 0 lowest. Non-zero therefore means that at least one
// lane is set, which is how StepLanes skips work no lane needs.
inline uint32_t Bits(I m) {
    return static_cast<uint32_t>(__builtin_ia32_movmskps256(reinterpret_cast<F>(m)));
}
#else
inline F Select(I m, F a, F b) {
    return reinterpret_cast<F>((reinterpret_cast<I>(a) & m) | (reinterpret_cast<I>(b) & ~m));
}
#if defined(__SSE__)
inline F Sqrt(F v) {
    return __builtin_ia32_sqrtps(v);
}
inline uint32_t Bits(I m) {
    return static_cast<uint32_t>(__builtin_ia32_movmskps(reinterpret_cast<F>(m)));
}
#else
inline F Sqrt(F v) {
    return F{__builtin_sqrtf(v[0]), __builtin_sqrtf(v[1]), __builtin_sqrtf(v[2]), __builtin_sqrtf(v[3])};
}
// A set lane is -1 and so has every bit, which lets each lane keep just its own: lanes (-1, 0, -1,
// 0) give 1 + 4 = 5.
inline uint32_t Bits(I m) {
    return static_cast<uint32_t>((m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8));
}
#endif
#endif
inline I SelectI(I m, I a, I b) {
    return (a & m) | (b & ~m);
}
// std::min and std::max lane by lane, with their answers for equal or unordered values.
inline F Min(F a, F b) {
    return Select(b < a, b, a);
}
inline F Max(F a, F b) {
    return Select(a < b, b, a);
}
// Stops at the target instead of passing it: 0.9 towards 1 by 0.3 gives 1. A value already equal
// takes the downward side, where Max brings it back to the target.
inline F MoveTowards(F value, F target, float step) {
    return Select(value < target, Min(value + step, target), Max(value - step, target));
}
// A NaN fails both comparisons and passes through unchanged, so a caller that may divide zero by
// zero has to discard that lane itself.
inline F ClampUnit(F v) {
    return Select(v < 0.0f, F{}, Select(v > 1.0f, Splat(1.0f), v));
}
// SineWave of FastMath.h, lane by lane.
inline F SineWaveLanes(F x) {
    constexpr float kInverseTwoPi = 0.159154943f;
    constexpr float kRound = 12582912.0f;
    F u = x * kInverseTwoPi;
    u -= (u + kRound) - kRound;
    // Clearing the sign bit is fabs for each lane.
    const F magnitude = reinterpret_cast<F>(reinterpret_cast<I>(u) & 0x7FFFFFFF);
    return 8.0f * u * (1.0f - 2.0f * magnitude);
}

template <class V, class T>
inline V Gather(const T* a, const int32_t* slot) {
#if POLLEN_LANES == 8
    return V{a[slot[0]], a[slot[1]], a[slot[2]], a[slot[3]], a[slot[4]], a[slot[5]], a[slot[6]], a[slot[7]]};
#else
    return V{a[slot[0]], a[slot[1]], a[slot[2]], a[slot[3]]};
#endif
}

// Advances one block in place and reports what happened as bit masks. The outcomes for drifting,
// bursting, homing and lost grains are computed side by side, then picked by masks built from the
// state before the step. The seeds are only read, so filling a seed and removing grains are left
// to the caller, working from the result.
inline PollenBlockResult StepLanes(const PollenFields& f, int32_t i, const PollenStepValues& k,
                                   const PollenSeedView& seeds) {
    const F startX = LoadF(f.x + i), startY = LoadF(f.y + i);
    F vx = LoadF(f.vx + i), vy = LoadF(f.vy + i);
    F color = LoadF(f.color + i), alpha = LoadF(f.alpha + i), lost = LoadF(f.lost + i);
    const F phase = LoadF(f.phase + i), gravityScale = LoadF(f.gravityScale + i);
    I target = LoadI(f.target + i), flags = LoadI(f.flags + i);

    const F decremented = LoadF(f.timer + i) - k.dt;
    // The timer stops at exactly 0, so a grain becomes ready in the step that uses up its time:
    // 0.01 left with a dt of 0.02 gives 0, and ready is set now.
    const F timer = Select(0.0f < decremented, decremented, F{});
    const I ready = timer <= 0.0f;
    // Taken before this step's touch is known. A grain touched now still moves as a drifting one
    // and starts to steer in the next step.
    const I wasTouched = (flags & kPollenTouched) != 0;

    // The seed each lane aims at now; a lane without one reads the closed seed after the last.
    const int32_t seedCount = seeds.count;
    int32_t slot[kLanes];
    // Any target outside 0..seedCount - 1 is sent to slot seedCount, so each seed array needs
    // seedCount + 1 entries. This keeps Gather from reading at -1.
    StoreI(slot, SelectI((target >= 0) & (target < seedCount), target, SplatI(seedCount)));
    F seedX = Gather<F>(seeds.x, slot);
    F seedY = Gather<F>(seeds.y, slot);
    F seedRadius = Gather<F>(seeds.radius, slot);
    I seedOpen = Gather<I>(seeds.open, slot);
    const int32_t active = k.activeSeed;
    // Only a negative active seed is redirected to the closed entry; a non-negative one must
    // already be a valid seed number.
    const int32_t activeSlot = active >= 0 ? active : seedCount;

    // Drifting: a slow swirl, sinking by the grain's share of gravity.
    const F flowX = kDriftSpeed * SineWaveLanes(kDriftFrequency * startY + k.flowTime + phase);
    const F flowY = kDriftSpeed * SineWaveLanes(kDriftFrequency * startX - k.flowTime + 1.7f * phase);
    F driftX = vx + k.gravityX * (gravityScale * k.dt);
    F driftY = vy + k.gravityY * (gravityScale * k.dt);
    // Only the difference from the flow is damped, so a grain settles into the swirl rather than
    // to rest. With flow 0.2, velocity 1.2 and keep 0.9, the result is 0.2 + 1.0 * 0.9 = 1.1.
    // Gravity was added before, so it is damped as well.
    driftX = flowX + (driftX - flowX) * k.driftKeep;
    driftY = flowY + (driftY - flowY) * k.driftKeep;
    I touchNow = I{};
    if (k.playerActive) {
        F nearestX = Splat(k.playerX), nearestY = Splat(k.playerY);
        // Uses the nearest point of the player's whole path, so a fast player does not jump over
        // grains. For a path from (0, 0) along (2, 0) and a grain at (3, 1), along is 6 / 4,
        // clamped to 1, and the nearest point is (2, 0). A player that stood still has no axis to
        // divide by and keeps the plain position.
        if (k.sweepAxisSquared > 0.0f) {
            const F along =
                ClampUnit(((startX - k.playerX) * k.sweepAxisX + (startY - k.playerY) * k.sweepAxisY) /
                          k.sweepAxisSquared);
            nearestX = k.playerX + k.sweepAxisX * along;
            nearestY = k.playerY + k.sweepAxisY * along;
        }
        const F toX = nearestX - startX, toY = nearestY - startY;
        const F distanceSquared = toX * toX + toY * toY;
        const I reached = ~wasTouched & ready;
        touchNow = reached & (distanceSquared <= k.collisionSquared);
        if (k.pulls && k.attractSpeed > 0.0f) {
            // Excluding touched lanes also keeps the division below sound: a pulled lane lies
            // beyond the collision distance, so its distance is not zero. Other lanes may produce
            // infinities or NaN there, which the final Select drops.
            const I pulled = reached & ~touchNow & (distanceSquared <= k.attractSquared);
            if (Bits(pulled)) {
                const F inverse = 1.0f / Sqrt(distanceSquared);
                const F pullX = toX * inverse, pullY = toY * inverse;
                F wantedX = pullX * k.attractSpeed, wantedY = pullY * k.attractSpeed;
                if (k.swirls) {
                    // Swirl: part of the pull turns along the thread.
                    wantedX = pullX * k.pullSpeed + pullY * k.swirlSpeed;
                    // (pullY, -pullX) is the pull turned a quarter clockwise: a pull of (1, 0)
                    // swirls towards (0, -1).
                    wantedY = pullY * k.pullSpeed + (-pullX) * k.swirlSpeed;
                }
                driftX = Select(pulled, driftX + (wantedX - driftX) * k.attractBlend, driftX);
                driftY = Select(pulled, driftY + (wantedY - driftY) * k.attractBlend, driftY);
            }
        }
    }

    // Touched: flying out of a burst, homing on a seed, or lost.
    const I burst = wasTouched & ~ready;
    const I steered = wasTouched & ready;
    // A grain with target -1 read the closed entry, so this one test covers both a seed that has
    // closed and no seed at all.
    const I retarget = steered & ~seedOpen;
    const I useActive = retarget | touchNow;
    // With no active seed this stores -1, and the lane then counts as lost instead of homing. The
    // seed values below must switch together with the target, because homing and absorption both
    // use them.
    target = SelectI(useActive, SplatI(active), target);
    seedX = Select(useActive, Splat(seeds.x[activeSlot]), seedX);
    seedY = Select(useActive, Splat(seeds.y[activeSlot]), seedY);
    seedRadius = Select(useActive, Splat(seeds.radius[activeSlot]), seedRadius);
    seedOpen = SelectI(useActive, SplatI(seeds.open[activeSlot]), seedOpen);
    const I homing = steered & (target >= 0);
    const I lostNow = steered & ~homing;

    F homeX = vx, homeY = vy;
    I approaching = I{};
    if (Bits(homing)) {
        const F toSeedX = seedX - startX, toSeedY = seedY - startY;
        const F distance = Sqrt(toSeedX * toSeedX + toSeedY * toSeedY);
        const I far = distance > 1.0e-6f;
        const F inverseDistance = 1.0f / distance;
        // On top of the seed the inverse distance is infinite and the product may be NaN; such
        // lanes get a zero direction, and so no acceleration.
        const F dirX = Select(far, toSeedX * inverseDistance, F{});
        const F dirY = Select(far, toSeedY * inverseDistance, F{});
        approaching = distance < kApproachRadiiLane * Select(seedRadius < 0.0f, F{}, seedRadius);
        const F accel = Select(approaching, Splat(k.approachAccel), Splat(k.seedAccel));
        homeX = vx + dirX * (accel * k.dt);
        homeY = vy + dirY * (accel * k.dt);
        const F forward = homeX * dirX + homeY * dirY;
        // Keeps the speed towards the seed and damps only the sideways part, so grains curve in
        // rather than circle. Velocity (3, 4) with direction (1, 0) and sideKeep 0.5 becomes (3,
        // 2).
        homeX = dirX * forward + (homeX - dirX * forward) * k.sideKeep;
        homeY = dirY * forward + (homeY - dirY * forward) * k.sideKeep;
        const F speedSquared = homeX * homeX + homeY * homeY;
        const I fast = speedSquared > kMaxHomingSpeedLane * kMaxHomingSpeedLane;
        if (Bits(fast)) {
            // Scales both components alike, so the heading is kept: (30, 40) has speed 50, is
            // multiplied by 0.6 and becomes (18, 24).
            const F slow = kMaxHomingSpeedLane / Sqrt(speedSquared);
            homeX = Select(fast, homeX * slow, homeX);
            homeY = Select(fast, homeY * slow, homeY);
        }
    }

    // No open seed anywhere: the grain sinks away, and after a while fades out.
    const F sinkX = (vx + k.gravityDirectionX * (k.gravityAccel * k.dt)) * k.driftKeep;
    const F sinkY = (vy + k.gravityDirectionY * (k.gravityAccel * k.dt)) * k.driftKeep;
    const F lostLonger = lost + k.dt;
    const I lingering = lostLonger < kLostLingerLane;
    const F fading = alpha - k.alphaStep;

    const I drifting = ~wasTouched;
    // The order of the selects matters: sinking is what remains once drifting, burst and homing
    // are ruled out, which makes it the lost case.
    vx = Select(drifting, driftX, Select(burst, vx * k.driftKeep, Select(homing, homeX, sinkX)));
    vy = Select(drifting, driftY, Select(burst, vy * k.driftKeep, Select(homing, homeY, sinkY)));
    // Finding a seed resets the lost time; drifting and bursting grains keep theirs.
    lost = Select(homing, F{}, Select(lostNow, lostLonger, lost));
    const F towardsOne = MoveTowards(alpha, Splat(1.0f), k.alphaStep);
    // A lost grain past its linger time fades by alphaStep. One still lingering heads for full
    // alpha, as drifting and bursting grains do, while homing grains turn half transparent near
    // the seed.
    alpha = Select(
        homing, MoveTowards(alpha, Select(approaching, Splat(kApproachAlphaLane), Splat(1.0f)), k.alphaStep),
        Select(lostNow & ~lingering, fading, towardsOne));
    // Tests the unclamped value, so the step that reaches or passes zero is the one that reports
    // the grain for removal.
    const I fadedOut = lostNow & ~lingering & (fading <= 0.0f);
    color =
        Select(drifting, MoveTowards(color, F{}, k.colorStep), MoveTowards(color, Splat(1.0f), k.colorStep));

    // Moves with the velocity just computed, not the one loaded. The start position is kept
    // because the absorption test needs the whole path.
    const F x = startX + vx * k.dt, y = startY + vy * k.dt;
    flags = flags | (touchNow & kPollenTouched);

    // Absorbed when the step's path crosses the target's radius while it is open.
    const I aims = ((flags & kPollenTouched) != 0) & ready & (target >= 0) & (target < seedCount) & ~fadedOut;
    I absorbed = I{};
    if (Bits(aims)) {
        const F pathX = x - startX, pathY = y - startY;
        const F pathSquared = pathX * pathX + pathY * pathY;
        // Testing the path and not just its end catches fast grains: going from 0 to 10 past a
        // seed at 5 with radius 0.5, along is 0.5 and the seed is hit, though both ends lie
        // outside. A lane that did not move divides by zero here, and the selects below give it
        // its start point instead.
        const F along = ClampUnit(((seedX - startX) * pathX + (seedY - startY) * pathY) / pathSquared);
        const I moved = pathSquared > 0.0f;
        const F closestX = Select(moved, startX + pathX * along, startX);
        const F closestY = Select(moved, startY + pathY * along, startY);
        const F reach = Select(0.0f < seedRadius, seedRadius, F{});
        const F offX = closestX - seedX, offY = closestY - seedY;
        const I crossed = aims & (offX * offX + offY * offY <= reach * reach);
        // Openness is as it was when the step began, so several grains can be absorbed by the same
        // seed in one step.
        absorbed = crossed & seedOpen;
        target = SelectI(crossed & ~seedOpen, SplatI(-1), target);  // filled or closed: look again next step
    }

    const F offVisionX = x - k.visionX, offVisionY = y - k.visionY;
    // A NaN position fails this comparison, so such a grain is reported for removal like one out
    // of sight.
    const I inSight = offVisionX * offVisionX + offVisionY * offVisionY <= k.visionSquared;

    StoreF(f.x + i, x);
    StoreF(f.y + i, y);
    StoreF(f.vx + i, vx);
    StoreF(f.vy + i, vy);
    StoreF(f.color + i, color);
    StoreF(f.alpha + i, alpha);
    StoreF(f.timer + i, timer);
    StoreF(f.lost + i, lost);
    StoreI(f.target + i, target);
    StoreI(f.flags + i, flags);
    // The masks are, in order: grains to remove, those of them that were absorbed, and grains
    // touched in this step. Bit n stands for grain i + n, and a grain can be in more than one
    // mask.
    return {Bits(fadedOut | absorbed | ~inSight), Bits(absorbed), Bits(touchNow)};
}

// Steps whole blocks, so the field arrays must have room for count rounded up to a multiple of
// kLanes. Ten grains in lanes of eight take two blocks, 16 entries and two results; bits 2 to 7 of
// the second result belong to no grain and must be ignored.
inline void StepAllLanes(const PollenFields& f, int32_t count, const PollenStepValues& k,
                         const PollenSeedView& seeds, PollenBlockResult* results) {
    for (int32_t i = 0, block = 0; i < count; i += kLanes, ++block)
        results[block] = StepLanes(f, i, k, seeds);
}

// The game's records of lanes i.. (position, velocity, colour, alpha, state, appearance: eight 32-bit
// words each), transposed from the fields.
inline void WriteRecordLanes(const PollenFields& f, int32_t i, float* records) {
    const F x = LoadF(f.x + i), y = LoadF(f.y + i), vx = LoadF(f.vx + i), vy = LoadF(f.vy + i);
    const F color = LoadF(f.color + i), alpha = LoadF(f.alpha + i);
    // The integers are carried as raw bits in float vectors, not converted, so that they can go
    // through the same shuffles as the other fields.
    const F state = reinterpret_cast<F>(1 + (LoadI(f.flags + i) & kPollenTouched));
    const F appearance = reinterpret_cast<F>(LoadI(f.appearance + i));
#if POLLEN_LANES == 8
    // Indices from 8 up pick from the second operand. This round makes pairs, here x0 y0 x1 y1 x4
    // y4 x5 y5; the next joins pairs into half records, and the last joins the halves.
    const F t0 = __builtin_shufflevector(x, y, 0, 8, 1, 9, 4, 12, 5, 13);
    const F t1 = __builtin_shufflevector(x, y, 2, 10, 3, 11, 6, 14, 7, 15);
    const F t2 = __builtin_shufflevector(vx, vy, 0, 8, 1, 9, 4, 12, 5, 13);
    const F t3 = __builtin_shufflevector(vx, vy, 2, 10, 3, 11, 6, 14, 7, 15);
    const F t4 = __builtin_shufflevector(color, alpha, 0, 8, 1, 9, 4, 12, 5, 13);
    const F t5 = __builtin_shufflevector(color, alpha, 2, 10, 3, 11, 6, 14, 7, 15);
    const F t6 = __builtin_shufflevector(state, appearance, 0, 8, 1, 9, 4, 12, 5, 13);
    const F t7 = __builtin_shufflevector(state, appearance, 2, 10, 3, 11, 6, 14, 7, 15);
    // Now x0 y0 vx0 vy0, then the same four of grain 4; u4 holds the matching second halves.
    const F u0 = __builtin_shufflevector(t0, t2, 0, 1, 8, 9, 4, 5, 12, 13);
    const F u1 = __builtin_shufflevector(t0, t2, 2, 3, 10, 11, 6, 7, 14, 15);
    const F u2 = __builtin_shufflevector(t1, t3, 0, 1, 8, 9, 4, 5, 12, 13);
    const F u3 = __builtin_shufflevector(t1, t3, 2, 3, 10, 11, 6, 7, 14, 15);
    const F u4 = __builtin_shufflevector(t4, t6, 0, 1, 8, 9, 4, 5, 12, 13);
    const F u5 = __builtin_shufflevector(t4, t6, 2, 3, 10, 11, 6, 7, 14, 15);
    const F u6 = __builtin_shufflevector(t5, t7, 0, 1, 8, 9, 4, 5, 12, 13);
    const F u7 = __builtin_shufflevector(t5, t7, 2, 3, 10, 11, 6, 7, 14, 15);
    StoreF(records + 0, __builtin_shufflevector(u0, u4, 0, 1, 2, 3, 8, 9, 10, 11));
    StoreF(records + 8, __builtin_shufflevector(u1, u5, 0, 1, 2, 3, 8, 9, 10, 11));
    StoreF(records + 16, __builtin_shufflevector(u2, u6, 0, 1, 2, 3, 8, 9, 10, 11));
    StoreF(records + 24, __builtin_shufflevector(u3, u7, 0, 1, 2, 3, 8, 9, 10, 11));
    // The upper halves belong to grains 4 to 7, which is why u0 and u4 are used a second time
    // here.
    StoreF(records + 32, __builtin_shufflevector(u0, u4, 4, 5, 6, 7, 12, 13, 14, 15));
    StoreF(records + 40, __builtin_shufflevector(u1, u5, 4, 5, 6, 7, 12, 13, 14, 15));
    StoreF(records + 48, __builtin_shufflevector(u2, u6, 4, 5, 6, 7, 12, 13, 14, 15));
    StoreF(records + 56, __builtin_shufflevector(u3, u7, 4, 5, 6, 7, 12, 13, 14, 15));
#else
    // Two four-by-four transposes: the records' first halves, then their second halves.
    const F a0 = __builtin_shufflevector(x, y, 0, 4, 1, 5), a1 = __builtin_shufflevector(x, y, 2, 6, 3, 7);
    const F a2 = __builtin_shufflevector(vx, vy, 0, 4, 1, 5),
            a3 = __builtin_shufflevector(vx, vy, 2, 6, 3, 7);
    const F b0 = __builtin_shufflevector(color, alpha, 0, 4, 1, 5);
    const F b1 = __builtin_shufflevector(color, alpha, 2, 6, 3, 7);
    const F b2 = __builtin_shufflevector(state, appearance, 0, 4, 1, 5);
    const F b3 = __builtin_shufflevector(state, appearance, 2, 6, 3, 7);
    // Each record takes two stores of four words: grain 0's position and velocity here, its
    // colour, alpha, state and appearance in the next.
    StoreF(records + 0, __builtin_shufflevector(a0, a2, 0, 1, 4, 5));
    StoreF(records + 4, __builtin_shufflevector(b0, b2, 0, 1, 4, 5));
    StoreF(records + 8, __builtin_shufflevector(a0, a2, 2, 3, 6, 7));
    StoreF(records + 12, __builtin_shufflevector(b0, b2, 2, 3, 6, 7));
    StoreF(records + 16, __builtin_shufflevector(a1, a3, 0, 1, 4, 5));
    StoreF(records + 20, __builtin_shufflevector(b1, b3, 0, 1, 4, 5));
    StoreF(records + 24, __builtin_shufflevector(a1, a3, 2, 3, 6, 7));
    StoreF(records + 28, __builtin_shufflevector(b1, b3, 2, 3, 6, 7));
#endif
}

inline void WriteAllRecords(const PollenFields& f, int32_t first, int32_t count, float* records) {
    // Starts at the block that holds first: with eight lanes, first 13 starts at 8, so records 8
    // to 12 are written again from their current fields. Records are placed by grain number from
    // the start of the buffer, not from first, and the buffer needs room for the last whole block.
    for (int32_t i = first - first % kLanes; i < count; i += kLanes) WriteRecordLanes(f, i, records + 8 * i);
}

}  // namespace
}  // namespace nativeimpl
