#include "PollenWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "CollisionWorld.h"

#define POLLEN_LANES 4
#include "PollenStepLanes.h"
#undef POLLEN_LANES

namespace nativeimpl {

namespace {

constexpr float kMaxStep = 0.1f;
// Drifting grains relax towards a slow swirling flow at this rate (1/s).
constexpr float kDriftResponse = 1.5f;
// Grains pulled by the player turn towards the pull at this rate (1/s).
constexpr float kAttractResponse = 6.0f;
// Share of the pull that runs along a silk sweep instead of across it, so grains swirl around it.
constexpr float kSweepSwirl = 0.6f;
// Sideways motion of a homing grain dies at this rate (1/s), so it streams into its seed.
constexpr float kHomingSideDamping = 4.0f;
// Used when the game leaves a tuning value at zero, which would freeze or hide every grain.
constexpr float kDefaultSeedAccel = 30.0f;
constexpr float kDefaultFadeSpeed = 4.0f;

float PositiveOr(float value, float fallback) {
    return value > 0.0f && std::isfinite(value) ? value : fallback;
}

int32_t CountBits(uint32_t v) {
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return static_cast<int32_t>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

}  // namespace

void PollenStepNarrow(const PollenFields& f, int32_t count, const PollenStepValues& k,
                      const PollenSeedView& seeds, PollenBlockResult* results) {
    StepAllLanes(f, count, k, seeds, results);
}

void PollenWriteNarrow(const PollenFields& f, int32_t first, int32_t count, float* records) {
    WriteAllRecords(f, first, count, records);
}

PollenSystemInputState* PollenWorld::Init(int32_t seedCount) {
    seedCount = std::max(0, seedCount);
    // NATIVEIMPL_POLLEN_STEP picks the step's way for comparing them: "ordered" (one grain at a time,
    // the defining order), "narrow" (blocks of four) or "wide" (blocks of eight where the processor has
    // them). Unset, the fastest that gives the same answers is used.
    const char* way = std::getenv("NATIVEIMPL_POLLEN_STEP");
    const std::string_view chosen = way ? way : "";
    wide_ = chosen != "narrow" && chosen != "ordered" && PollenWideAvailable();
    ordered_ = chosen == "ordered";
    grains_ = FieldsOf(floats_, ints_, kSlots);
    lane_ = FieldsOf(laneFloats_, laneInts_, kBlock);
    blockResults_.assign(kSlots / 4, PollenBlockResult{});  // blocks of four at the least
    records_.assign(kSlots, Pollen{});
    count_ = 0;
    time_ = 0.0f;
    // Each world draws the same grains from its start, so that a replayed stage sees the same drift.
    random_ = kRandomStart;
    seeds_.assign(static_cast<size_t>(seedCount), SeedHandleImpl{});
    for (int32_t i = 0; i < seedCount; ++i) seeds_[static_cast<size_t>(i)].index = i;
    reach_.assign(static_cast<size_t>(seedCount), 0);
    seedX_.assign(static_cast<size_t>(seedCount) + 1, 0.0f);
    seedY_.assign(static_cast<size_t>(seedCount) + 1, 0.0f);
    seedRadius_.assign(static_cast<size_t>(seedCount) + 1, 0.0f);
    seedOpen_.assign(static_cast<size_t>(seedCount) + 1, 0);

    input_ = {};
    input_.vision_radius = 50.0f;
    input_.seed_ptr = seeds_.empty() ? nullptr : seeds_.data();
    input_.seed_count = seedCount;
    input_.active_seed_index = -1;

    output_ = {};
    output_.pollen_stride = static_cast<int32_t>(sizeof(Pollen));
    output_.pollen_buffer = records_.data();
    return &input_;
}

PollenFields PollenWorld::FieldsOf(std::vector<float>& floats, std::vector<int32_t>& ints, size_t slots) {
    floats.assign(10 * slots, 0.0f);
    ints.assign(3 * slots, 0);
    float* f = floats.data();
    int32_t* n = ints.data();
    return {f,
            f + slots,
            f + 2 * slots,
            f + 3 * slots,
            f + 4 * slots,
            f + 5 * slots,
            f + 6 * slots,
            f + 7 * slots,
            f + 8 * slots,
            f + 9 * slots,
            n,
            n + slots,
            n + 2 * slots};
}

bool PollenWorld::IsOpen(int32_t seed) const {
    if (seed < 0 || seed >= static_cast<int32_t>(seeds_.size())) return false;
    const SeedHandleImpl& s = seeds_[static_cast<size_t>(seed)];
    return s.state == 1 && s.collected < s.capacity;
}

int32_t PollenWorld::ActiveSeed() const {
    return IsOpen(input_.active_seed_index) ? input_.active_seed_index : -1;
}

uint32_t PollenWorld::NextRandom() {
    // xorshift32: cheap, and the same run gives the same grains.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return random_;
}

void PollenWorld::Spawn(const PollenSpawn* spawns, int32_t count, int32_t flags) {
    if (!spawns || count <= 0 || records_.empty()) return;
    const bool touched = (flags & POLLEN_SPAWN_TOUCHED) != 0;
    const int32_t target = touched ? ActiveSeed() : -1;
    const PollenFields& g = grains_;
    const int32_t first = count_;
    for (int32_t i = 0; i < count && count_ < kCapacity; ++i) {
        const PollenSpawn& spawn = spawns[i];
        const Vec2 position = ToVec2(spawn.position);
        const Vec2 velocity = ToVec2(spawn.velocity);
        if (!IsFinite(position) || !IsFinite(velocity)) continue;
        const int32_t n = count_++;
        g.x[n] = position.x;
        g.y[n] = position.y;
        g.vx[n] = velocity.x;
        g.vy[n] = velocity.y;
        g.color[n] = 0.0f;
        g.alpha[n] = 0.0f;
        g.timer[n] = std::isfinite(spawn.activationTimer) ? std::max(0.0f, spawn.activationTimer) : 0.0f;
        g.gravityScale[n] = std::isfinite(spawn.gravityScale) ? spawn.gravityScale : 0.0f;
        const uint32_t r = NextRandom();
        g.phase[n] = static_cast<float>(r >> 8) * (6.2831853f / 16777216.0f);
        g.appearance[n] = static_cast<int32_t>(r & 3u);
        g.target[n] = target;
        g.lost[n] = 0.0f;
        g.flags[n] = touched ? (kPollenTouched | kPollenBornTouched) : 0;
    }
    WriteRecords(first);
}

void PollenWorld::ForceFindTarget() {
    const int32_t target = ActiveSeed();
    for (int32_t i = 0; i < count_; ++i) {
        if (grains_.flags[i] & kPollenTouched) grains_.target[i] = target;
    }
}

void PollenWorld::CopyGrain(const PollenFields& from, int32_t i, const PollenFields& to, int32_t j) {
    to.x[j] = from.x[i];
    to.y[j] = from.y[i];
    to.vx[j] = from.vx[i];
    to.vy[j] = from.vy[i];
    to.color[j] = from.color[i];
    to.alpha[j] = from.alpha[i];
    to.timer[j] = from.timer[i];
    to.gravityScale[j] = from.gravityScale[i];
    to.phase[j] = from.phase[i];
    to.lost[j] = from.lost[i];
    to.target[j] = from.target[i];
    to.appearance[j] = from.appearance[i];
    to.flags[j] = from.flags[i];
}

void PollenWorld::TakeSeeds() {
    const size_t n = seeds_.size();
    for (size_t s = 0; s < n; ++s) {
        seedX_[s] = seeds_[s].position.x;
        seedY_[s] = seeds_[s].position.y;
        seedRadius_[s] = seeds_[s].radius;
        seedOpen_[s] = IsOpen(static_cast<int32_t>(s)) ? -1 : 0;
    }
    seedX_[n] = seedY_[n] = seedRadius_[n] = 0.0f;
    seedOpen_[n] = 0;
}

bool PollenWorld::SeedsStayOpen(const PollenStepValues& k) {
    // Each grain is absorbed at most once: a seed with room for every grain stays open.
    bool roomy = true;
    for (const SeedHandleImpl& s : seeds_) {
        if (s.state == 1 && s.collected < s.capacity &&
            static_cast<int64_t>(s.capacity) - s.collected <= count_)
            roomy = false;
    }
    if (roomy) return true;

    // Otherwise count, per seed, the grains that could reach it in this step: touched grains past their
    // burst aim at their target, or at the active seed when that target is closed; drifting grains the
    // player may touch go to the active seed.
    std::fill(reach_.begin(), reach_.end(), 0);
    const PollenFields& g = grains_;
    const int32_t seedCount = static_cast<int32_t>(seeds_.size());
    int32_t toActive = 0;
    for (int32_t i = 0; i < count_; ++i) {
        if (g.timer[i] - k.dt > 0.0f) continue;  // still in its burst or timer
        if (g.flags[i] & kPollenTouched) {
            const int32_t t = g.target[i];
            if (IsOpen(t)) {
                ++reach_[static_cast<size_t>(t)];
            } else {
                ++toActive;
            }
        } else if (k.playerActive) {
            ++toActive;
        }
    }
    for (int32_t s = 0; s < seedCount; ++s) {
        if (!IsOpen(s)) continue;
        const int64_t could = reach_[static_cast<size_t>(s)] + (s == k.activeSeed ? toActive : 0);
        if (could >= static_cast<int64_t>(seeds_[static_cast<size_t>(s)].capacity) -
                         seeds_[static_cast<size_t>(s)].collected)
            return false;
    }
    return true;
}

void PollenWorld::StepInBlocks(const PollenStepValues& k, int32_t& hits, int32_t& consumed) {
    // Every seed stays open, so no grain's step depends on another's: a block of lanes at a time, then
    // the dropped ones replaced by the last as a one-by-one step would have, which leaves the same order.
    const int32_t n = count_;
    const PollenSeedView seeds = SeedView();
    const int32_t block = wide_ ? 8 : 4;
    if (wide_) {
        PollenStepWide(grains_, n, k, seeds, blockResults_.data());
    } else {
        PollenStepNarrow(grains_, n, k, seeds, blockResults_.data());
    }
    uint32_t anyGone = 0;
    for (int32_t i = 0, b = 0; i < n; i += block, ++b) {
        PollenBlockResult& r = blockResults_[static_cast<size_t>(b)];
        const uint32_t live = n - i >= block ? (1u << block) - 1u : (1u << (n - i)) - 1u;
        hits += CountBits(r.touched & live);
        for (uint32_t absorbed = r.absorbed & live; absorbed; absorbed &= absorbed - 1) {
            const int32_t l = __builtin_ctz(absorbed);
            ++seeds_[static_cast<size_t>(grains_.target[i + l])].collected;
            ++consumed;
        }
        r.gone &= live;
        anyGone |= r.gone;
    }
    if (!anyGone) return;
    // Each dropped grain's slot takes the last grain, whose own mark comes along and is looked at next.
    auto gone = [&](int32_t j) {
        return (blockResults_[static_cast<size_t>(j / block)].gone >> (j % block)) & 1u;
    };
    int32_t live = n;
    int32_t i = 0;
    while (true) {
        int32_t b = i / block;
        uint32_t marks = blockResults_[static_cast<size_t>(b)].gone & (~0u << (i % block));
        while (marks == 0 && (b + 1) * block < live) marks = blockResults_[static_cast<size_t>(++b)].gone;
        if (marks == 0) break;
        i = b * block + __builtin_ctz(marks);
        if (i >= live) break;
        --live;
        uint32_t& mark = blockResults_[static_cast<size_t>(b)].gone;
        mark &= ~(1u << (i % block));
        if (i != live) {
            CopyGrain(grains_, live, grains_, i);
            mark |= gone(live) << (i % block);
        }
    }
    count_ = live;
}

void PollenWorld::StepInOrder(const PollenStepValues& k, int32_t& hits, int32_t& consumed) {
    // A seed may fill during this step, and grains after that see it closed: one grain at a time, in the
    // order of the pool, a dropped grain replaced by the last one, which is stepped next.
    const PollenSeedView seeds = SeedView();
    PollenBlockResult r;
    for (int32_t i = 0; i < count_;) {
        for (int32_t l = 0; l < 4; ++l) CopyGrain(grains_, i, lane_, l);
        PollenStepNarrow(lane_, 1, k, seeds, &r);
        CopyGrain(lane_, 0, grains_, i);
        hits += static_cast<int32_t>(r.touched & 1u);
        if (r.absorbed & 1u) {
            const int32_t t = grains_.target[i];
            ++seeds_[static_cast<size_t>(t)].collected;
            seedOpen_[static_cast<size_t>(t)] = IsOpen(t) ? -1 : 0;
            ++consumed;
        }
        if (r.gone & 1u) {
            --count_;
            if (i != count_) CopyGrain(grains_, count_, grains_, i);
            continue;
        }
        ++i;
    }
}

PollenSeedView PollenWorld::SeedView() const {
    return {seedX_.data(), seedY_.data(), seedRadius_.data(), seedOpen_.data(),
            static_cast<int32_t>(seeds_.size())};
}

void PollenWorld::WriteRecords(int32_t first) {
    static_assert(sizeof(Pollen) == 8 * sizeof(float), "a record is eight 32-bit words");
    float* records = reinterpret_cast<float*>(records_.data());
    if (wide_) {
        PollenWriteWide(grains_, first, count_, records);
    } else {
        PollenWriteNarrow(grains_, first, count_, records);
    }
}

PollenSystemOutputState* PollenWorld::Update() {
    output_.hit_count = 0;
    output_.consumed_count = 0;
    if (records_.empty()) return &output_;

    const PollenSystemInputState& in = input_;
    PollenStepValues k;
    k.dt = std::isfinite(in.delta_time) ? Clamp(in.delta_time, 0.0f, kMaxStep) : 0.0f;
    time_ += k.dt;
    const Vec2 gravity = IsFinite(ToVec2(in.gravity)) ? ToVec2(in.gravity) : Vec2{};
    const float gravityLength = std::sqrt(LengthSquared(gravity));
    const Vec2 gravityDirection = gravityLength > 0.0f ? gravity * (1.0f / gravityLength) : Vec2{0.0f, -1.0f};
    k.gravityX = gravity.x;
    k.gravityY = gravity.y;
    k.gravityDirectionX = gravityDirection.x;
    k.gravityDirectionY = gravityDirection.y;

    k.driftKeep = std::exp(-kDriftResponse * k.dt);
    k.sideKeep = std::exp(-kHomingSideDamping * k.dt);
    k.attractBlend = 1.0f - std::exp(-kAttractResponse * k.dt);
    k.seedAccel = PositiveOr(in.seed_accel, kDefaultSeedAccel);
    const float fadeAccel = std::isfinite(in.fade_accel) ? std::max(0.0f, in.fade_accel) : 0.0f;
    k.approachAccel = k.seedAccel + fadeAccel;
    k.gravityAccel = std::isfinite(in.gravity_accel) ? std::max(0.0f, in.gravity_accel) : 0.0f;
    k.colorStep = PositiveOr(in.color_fade_speed, kDefaultFadeSpeed) * k.dt;
    k.alphaStep = PositiveOr(in.alpha_fade_speed, kDefaultFadeSpeed) * k.dt;
    k.attractSpeed = std::isfinite(in.attract_speed) ? std::max(0.0f, in.attract_speed) : 0.0f;
    k.pullSpeed = k.attractSpeed * (1.0f - kSweepSwirl);
    k.swirlSpeed = k.attractSpeed * kSweepSwirl;

    const int32_t mode = in.state;
    k.playerActive = mode == POLLEN_COLLISION_SWEEP || mode == POLLEN_COLLISION_ATTRACT ||
                     mode == POLLEN_COLLISION_COLLIDE;
    k.pulls = mode == POLLEN_COLLISION_SWEEP || mode == POLLEN_COLLISION_ATTRACT;
    k.swirls = mode == POLLEN_COLLISION_SWEEP;
    const Vec2 playerA = ToVec2(in.player_position);
    const Vec2 playerB = mode == POLLEN_COLLISION_SWEEP ? ToVec2(in.sweep_end) : playerA;
    const Vec2 sweepAxis = playerB - playerA;
    k.playerX = playerA.x;
    k.playerY = playerA.y;
    k.sweepAxisX = sweepAxis.x;
    k.sweepAxisY = sweepAxis.y;
    k.sweepAxisSquared = LengthSquared(sweepAxis);
    const float collisionRadius = std::max(0.0f, in.collision_radius);
    k.collisionSquared = collisionRadius * collisionRadius;
    const float attractRadius = std::max(0.0f, in.attract_radius);
    k.attractSquared = attractRadius * attractRadius;

    k.visionX = in.vision_coord.x;
    k.visionY = in.vision_coord.y;
    // A broken radius drops nothing; a broken position is dropped by the same test.
    k.visionSquared = std::isfinite(in.vision_radius) ? in.vision_radius * in.vision_radius
                                                      : std::numeric_limits<float>::infinity();
    k.activeSeed = ActiveSeed();
    k.flowTime = time_ * 0.6f;

    int32_t hits = 0;
    int32_t consumed = 0;
    TakeSeeds();
    if (!ordered_ && SeedsStayOpen(k)) {
        StepInBlocks(k, hits, consumed);
    } else {
        StepInOrder(k, hits, consumed);
    }
    WriteRecords(0);

    output_.pollen_count = count_;
    output_.pollen_buffer_size = count_;
    output_.pollen_stride = static_cast<int32_t>(sizeof(Pollen));
    output_.pollen_buffer = records_.data();
    output_.hit_count = hits;
    output_.consumed_count = consumed;
    return &output_;
}

}  // namespace nativeimpl
