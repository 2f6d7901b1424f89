#include "PollenWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "CollisionWorld.h"

namespace nativeimpl {

namespace {

constexpr float kMaxStep = 0.1f;
// Drifting grains relax towards a slow swirling flow at this rate (1/s).
constexpr float kDriftResponse = 1.5f;
constexpr float kDriftSpeed = 0.35f;
constexpr float kDriftFrequency = 0.8f;
// Grains pulled by the player turn towards the pull at this rate (1/s).
constexpr float kAttractResponse = 6.0f;
// Share of the pull that runs along a silk sweep instead of across it, so grains swirl around it.
constexpr float kSweepSwirl = 0.6f;
// Sideways motion of a homing grain dies at this rate (1/s), so it streams into its seed.
constexpr float kHomingSideDamping = 4.0f;
constexpr float kMaxHomingSpeed = 30.0f;
// Within this many seed radii a homing grain also takes the fade acceleration and dims.
constexpr float kApproachRadii = 3.0f;
constexpr float kApproachAlpha = 0.5f;
// A touched grain with no open seed to go to lingers this long before it fades out.
constexpr float kLostLinger = 1.0f;
// Used when the game leaves a tuning value at zero, which would freeze or hide every grain.
constexpr float kDefaultSeedAccel = 30.0f;
constexpr float kDefaultFadeSpeed = 4.0f;

float MoveTowards(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

float PositiveOr(float value, float fallback) {
    return value > 0.0f && std::isfinite(value) ? value : fallback;
}

}  // namespace

PollenSystemInputState* PollenWorld::Init(int32_t seedCount) {
    seedCount = std::max(0, seedCount);
    grains_.resize(kCapacity);
    count_ = 0;
    time_ = 0.0f;
    seeds_.assign(static_cast<size_t>(seedCount), SeedHandleImpl{});
    for (int32_t i = 0; i < seedCount; ++i) seeds_[static_cast<size_t>(i)].index = i;

    input_ = {};
    input_.vision_radius = 50.0f;
    input_.seed_ptr = seeds_.empty() ? nullptr : seeds_.data();
    input_.seed_count = seedCount;
    input_.active_seed_index = -1;

    output_ = {};
    output_.pollen_stride = static_cast<int32_t>(sizeof(Grain));
    // The record at the front of each grain, read at the grain stride.
    output_.pollen_buffer = reinterpret_cast<Pollen*>(grains_.data());
    return &input_;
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
    if (!spawns || count <= 0 || grains_.empty()) return;
    const bool touched = (flags & POLLEN_SPAWN_TOUCHED) != 0;
    const int32_t target = touched ? ActiveSeed() : -1;
    for (int32_t i = 0; i < count && count_ < kCapacity; ++i) {
        const PollenSpawn& spawn = spawns[i];
        const Vec2 position = ToVec2(spawn.position);
        const Vec2 velocity = ToVec2(spawn.velocity);
        if (!IsFinite(position) || !IsFinite(velocity)) continue;
        Grain& g = grains_[static_cast<size_t>(count_++)];
        g.position = position;
        g.velocity = velocity;
        g.color = 0.0f;
        g.alpha = 0.0f;
        g.timer = std::isfinite(spawn.activationTimer) ? std::max(0.0f, spawn.activationTimer) : 0.0f;
        g.gravityScale = std::isfinite(spawn.gravityScale) ? spawn.gravityScale : 0.0f;
        const uint32_t r = NextRandom();
        g.phase = static_cast<float>(r >> 8) * (6.2831853f / 16777216.0f);
        g.appearance = static_cast<int32_t>(r & 3u);
        g.state = touched ? 2 : 1;
        g.target = target;
        g.lost = 0.0f;
        g.flags = touched ? static_cast<uint8_t>(kTouched | kBornTouched) : uint8_t{0};
    }
}

void PollenWorld::ForceFindTarget() {
    const int32_t target = ActiveSeed();
    for (int32_t i = 0; i < count_; ++i) {
        Grain& g = grains_[static_cast<size_t>(i)];
        if (g.flags & kTouched) g.target = target;
    }
}

PollenSystemOutputState* PollenWorld::Update() {
    output_.hit_count = 0;
    output_.consumed_count = 0;
    if (grains_.empty()) return &output_;

    const PollenSystemInputState& in = input_;
    const float dt = std::isfinite(in.delta_time) ? Clamp(in.delta_time, 0.0f, kMaxStep) : 0.0f;
    time_ += dt;
    const Vec2 gravity = IsFinite(ToVec2(in.gravity)) ? ToVec2(in.gravity) : Vec2{};
    const float gravityLength = std::sqrt(LengthSquared(gravity));
    const Vec2 gravityDirection = gravityLength > 0.0f ? gravity * (1.0f / gravityLength) : Vec2{0.0f, -1.0f};

    const float driftKeep = std::exp(-kDriftResponse * dt);
    const float sideKeep = std::exp(-kHomingSideDamping * dt);
    const float attractBlend = 1.0f - std::exp(-kAttractResponse * dt);
    const float seedAccel = PositiveOr(in.seed_accel, kDefaultSeedAccel);
    const float fadeAccel = std::isfinite(in.fade_accel) ? std::max(0.0f, in.fade_accel) : 0.0f;
    const float gravityAccel = std::isfinite(in.gravity_accel) ? std::max(0.0f, in.gravity_accel) : 0.0f;
    const float colorStep = PositiveOr(in.color_fade_speed, kDefaultFadeSpeed) * dt;
    const float alphaStep = PositiveOr(in.alpha_fade_speed, kDefaultFadeSpeed) * dt;
    const float attractSpeed = std::isfinite(in.attract_speed) ? std::max(0.0f, in.attract_speed) : 0.0f;

    const int32_t mode = in.state;
    const bool playerActive = mode == POLLEN_COLLISION_SWEEP || mode == POLLEN_COLLISION_ATTRACT ||
                              mode == POLLEN_COLLISION_COLLIDE;
    const bool pulls = mode == POLLEN_COLLISION_SWEEP || mode == POLLEN_COLLISION_ATTRACT;
    const Vec2 playerA = ToVec2(in.player_position);
    const Vec2 playerB = mode == POLLEN_COLLISION_SWEEP ? ToVec2(in.sweep_end) : playerA;
    const Vec2 sweepAxis = playerB - playerA;
    const float sweepAxisSquared = LengthSquared(sweepAxis);
    const float collisionRadius = std::max(0.0f, in.collision_radius);
    const float collisionSquared = collisionRadius * collisionRadius;
    const float attractRadius = std::max(0.0f, in.attract_radius);
    const float attractSquared = attractRadius * attractRadius;

    const Vec2 visionCentre = ToVec2(in.vision_coord);
    // A broken radius drops nothing; a broken position is dropped by the same test.
    const float visionSquared = std::isfinite(in.vision_radius) ? in.vision_radius * in.vision_radius
                                                                : std::numeric_limits<float>::infinity();
    const int32_t activeSeed = ActiveSeed();
    const int32_t seedCount = static_cast<int32_t>(seeds_.size());
    const float flowTime = time_ * 0.6f;

    int32_t hits = 0;
    int32_t consumed = 0;
    for (int32_t i = 0; i < count_;) {
        Grain& g = grains_[static_cast<size_t>(i)];
        g.timer = std::max(0.0f, g.timer - dt);
        const Vec2 start = g.position;

        if (!(g.flags & kTouched)) {
            // Drifting: a slow swirl, sinking by the grain's share of gravity.
            const Vec2 flow = {kDriftSpeed * SineWave(kDriftFrequency * start.y + flowTime + g.phase),
                               kDriftSpeed * SineWave(kDriftFrequency * start.x - flowTime + 1.7f * g.phase)};
            Vec2 v = g.velocity + gravity * (g.gravityScale * dt);
            v = flow + (v - flow) * driftKeep;

            if (playerActive && g.timer <= 0.0f) {
                Vec2 nearest = playerA;
                if (sweepAxisSquared > 0.0f) {
                    nearest = playerA + sweepAxis * Clamp(Dot(start - playerA, sweepAxis) / sweepAxisSquared,
                                                          0.0f, 1.0f);
                }
                const Vec2 toPlayer = nearest - start;
                const float distanceSquared = LengthSquared(toPlayer);
                if (distanceSquared <= collisionSquared) {
                    g.flags |= kTouched;
                    g.target = activeSeed;
                    ++hits;
                } else if (pulls && distanceSquared <= attractSquared && attractSpeed > 0.0f) {
                    const Vec2 pull = toPlayer * (1.0f / std::sqrt(distanceSquared));
                    Vec2 wanted = pull * attractSpeed;
                    if (mode == POLLEN_COLLISION_SWEEP) {
                        // Swirl: part of the pull turns along the thread.
                        const Vec2 along = {pull.y, -pull.x};
                        wanted = pull * (attractSpeed * (1.0f - kSweepSwirl)) +
                                 along * (attractSpeed * kSweepSwirl);
                    }
                    v = v + (wanted - v) * attractBlend;
                }
            }
            g.velocity = v;
            g.alpha = MoveTowards(g.alpha, 1.0f, alphaStep);
            g.color = MoveTowards(g.color, 0.0f, colorStep);
        } else {
            g.color = MoveTowards(g.color, 1.0f, colorStep);
            if (g.timer > 0.0f) {
                // Still flying out of its burst.
                g.velocity = g.velocity * driftKeep;
                g.alpha = MoveTowards(g.alpha, 1.0f, alphaStep);
            } else {
                if (!IsOpen(g.target)) g.target = activeSeed;
                if (g.target >= 0) {
                    g.lost = 0.0f;
                    const SeedHandleImpl& seed = seeds_[static_cast<size_t>(g.target)];
                    const Vec2 toSeed = ToVec2(seed.position) - start;
                    const float distance = std::sqrt(LengthSquared(toSeed));
                    const Vec2 direction = distance > 1.0e-6f ? toSeed * (1.0f / distance) : Vec2{};
                    const bool approaching = distance < kApproachRadii * std::max(seed.radius, 0.0f);
                    const float accel = approaching ? seedAccel + fadeAccel : seedAccel;
                    Vec2 v = g.velocity + direction * (accel * dt);
                    const float forward = Dot(v, direction);
                    v = direction * forward + (v - direction * forward) * sideKeep;
                    const float speedSquared = LengthSquared(v);
                    if (speedSquared > kMaxHomingSpeed * kMaxHomingSpeed) {
                        v = v * (kMaxHomingSpeed / std::sqrt(speedSquared));
                    }
                    g.velocity = v;
                    g.alpha = MoveTowards(g.alpha, approaching ? kApproachAlpha : 1.0f, alphaStep);
                } else {
                    // No open seed anywhere: the grain sinks away, and after a while fades out.
                    g.velocity = (g.velocity + gravityDirection * (gravityAccel * dt)) * driftKeep;
                    g.lost += dt;
                    if (g.lost < kLostLinger) {
                        g.alpha = MoveTowards(g.alpha, 1.0f, alphaStep);
                    } else if ((g.alpha -= alphaStep) <= 0.0f) {
                        g = grains_[static_cast<size_t>(--count_)];
                        continue;
                    }
                }
            }
        }

        g.position = start + g.velocity * dt;

        if ((g.flags & kTouched) && g.timer <= 0.0f && g.target >= 0 && g.target < seedCount) {
            SeedHandleImpl& seed = seeds_[static_cast<size_t>(g.target)];
            const Vec2 centre = ToVec2(seed.position);
            const float reach = std::max(0.0f, seed.radius);
            if (LengthSquared(ClosestPointOnSegment(centre, start, g.position) - centre) <= reach * reach) {
                if (seed.state == 1 && seed.collected < seed.capacity) {
                    ++seed.collected;
                    ++consumed;
                    g = grains_[static_cast<size_t>(--count_)];
                    continue;
                }
                g.target = -1;  // filled or closed meanwhile: look again next step
            }
        }

        if (!(LengthSquared(g.position - visionCentre) <= visionSquared)) {
            g = grains_[static_cast<size_t>(--count_)];
            continue;
        }

        g.state = (g.flags & kTouched) ? 2 : 1;
        ++i;
    }

    output_.pollen_count = count_;
    output_.pollen_buffer_size = count_;
    output_.pollen_stride = static_cast<int32_t>(sizeof(Grain));
    // The record at the front of each grain, read at the grain stride.
    output_.pollen_buffer = reinterpret_cast<Pollen*>(grains_.data());
    output_.hit_count = hits;
    output_.consumed_count = consumed;
    return &output_;
}

}  // namespace nativeimpl
