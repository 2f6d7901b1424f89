#include "WeedWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "BroadPhaseGrid.h"

namespace nativeimpl {

struct WeedFrame {
    Vec2 position;
    SinCos rotation;  // of the weed's rotation, counter-clockwise
    Vec2 scale;
    Vec2 up;
    float angle;  // the weed's rotation in radians
};

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kMaxStep = 0.1f;
// Below this grown length a segment carries no force and keeps its angle.
constexpr float kMinSpringLength = 1.0e-3f;
// Limits of the explicit integration per step: beyond them a stiff or heavily damped spring would
// overshoot and blow up instead of settling.
constexpr float kMaxSpringGain = 1.0f;
constexpr float kMaxDampingGain = 1.0f;
// How far a blade may bend away from its rest angle at one joint, in radians.
constexpr float kMaxBend = 2.5f;

WeedFrame MakeFrame(const WeedImpl& weed, float s, float c) {
    WeedFrame f;
    f.position = ToVec2(weed.position);
    f.angle = weed.rotation * kDegToRad;
    f.rotation = {s, c};
    f.scale = ToVec2(weed.local_scale);
    f.up = {-f.rotation.s, f.rotation.c};
    return f;
}

WeedFrame MakeFrame(const WeedImpl& weed) {
    const float angle = weed.rotation * kDegToRad;
    return MakeFrame(weed, std::sin(angle), std::cos(angle));
}

Vec2 RootOf(const WeedFrame& f, const BladeImpl& blade) {
    const Vec2 scaled = {blade.root_position.x * f.scale.x, blade.root_position.y * f.scale.y};
    return f.position + TurnCounterClockwise(scaled, f.rotation.s, f.rotation.c);
}

// std::max(0.0f, x) (NaN gives 0) and Clamp for lo <= hi (NaN stays NaN), written as the compare-selects
// that are single min and max instructions.
inline float AtLeastZero(float x) {
    return x > 0.0f ? x : 0.0f;
}
inline float ClampOrdered(float v, float lo, float hi) {
    const float upper = hi < v ? hi : v;
    return lo > upper ? lo : upper;
}

// The Verlet step of one joint: its new theta, written with its history.
inline float VerletJoint(SegmentImpl& s, float torque, float dt, float dt2, bool integrate) {
    const float theta = s.theta;
    const float previous = s.theta_prev;
    if (!(s.relative_length > kMinSpringLength && integrate)) {
        s.theta_prev_prev = s.theta_prev = theta;
        return theta;
    }
    const float rest = s.theta_rest;
    const float spring = ClampOrdered(dt2 * AtLeastZero(s.stiffness_value) * s.length, 0.0f, kMaxSpringGain);
    const float damping = ClampOrdered(dt * AtLeastZero(s.damping_value), 0.0f, kMaxDampingGain);
    float next =
        2.0f * theta - previous + spring * (rest - theta) + dt2 * torque - damping * (theta - previous);
    if (std::isfinite(next)) {
        next = ClampOrdered(next, rest - kMaxBend, rest + kMaxBend);
        s.theta_prev_prev = previous;
        s.theta_prev = theta;
    } else {
        next = s.theta_prev = s.theta_prev_prev = rest;
    }
    s.theta = next;
    return next;
}

using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

inline F4 Select(I4 mask, F4 yes, F4 no) {
    return reinterpret_cast<F4>((reinterpret_cast<I4>(yes) & mask) | (reinterpret_cast<I4>(no) & ~mask));
}

// VerletJoint for four joints in a row, every branch taken by every lane and each lane's outcome
// selected.
inline __attribute__((always_inline)) void VerletLanes(SegmentImpl* s, const float* torques, float* thetas,
                                                       float dt, float dt2, bool integrate) {
    auto gather = [s](float SegmentImpl::*field) {
        return F4{s[0].*field, s[1].*field, s[2].*field, s[3].*field};
    };
    const F4 theta = gather(&SegmentImpl::theta);
    const F4 previous = gather(&SegmentImpl::theta_prev);
    const F4 previous2 = gather(&SegmentImpl::theta_prev_prev);
    const F4 rest = gather(&SegmentImpl::theta_rest);
    const F4 stiffness = gather(&SegmentImpl::stiffness_value);
    const F4 length = gather(&SegmentImpl::length);
    const F4 relative = gather(&SegmentImpl::relative_length);
    const F4 dampingValue = gather(&SegmentImpl::damping_value);
    F4 torque;
    __builtin_memcpy(&torque, torques, sizeof torque);
    const F4 zero = F4{};
    auto atLeastZero = [zero](F4 x) { return Select(x > zero, x, zero); };
    auto clampOrdered = [](F4 v, F4 lo, F4 hi) {
        const F4 upper = Select(hi < v, hi, v);
        return Select(lo > upper, lo, upper);
    };
    const I4 moving = (relative > kMinSpringLength) & (integrate ? I4{} - 1 : I4{});
    const F4 spring = clampOrdered(dt2 * atLeastZero(stiffness) * length, zero, zero + kMaxSpringGain);
    const F4 damping = clampOrdered(dt * atLeastZero(dampingValue), zero, zero + kMaxDampingGain);
    F4 next = 2.0f * theta - previous + spring * (rest - theta) + dt2 * torque - damping * (theta - previous);
    const I4 finite = (next - next) == zero;
    next = clampOrdered(next, rest - kMaxBend, rest + kMaxBend);
    // Moving and finite: the new angle after the two before; moving and broken: all at rest; still:
    // the angle kept and its history made it.
    const F4 newTheta = Select(moving, Select(finite, next, rest), theta);
    const F4 newPrevious = Select(moving & ~finite, rest, theta);
    const F4 newPrevious2 = Select(moving, Select(finite, previous, rest), theta);
    (void)previous2;
    for (int lane = 0; lane < 4; ++lane) {
        s[lane].theta = newTheta[lane];
        s[lane].theta_prev = newPrevious[lane];
        s[lane].theta_prev_prev = newPrevious2[lane];
    }
    __builtin_memcpy(thetas, &newTheta, sizeof newTheta);
}

float SafeInverse(float v) {
    return std::fabs(v) > 1.0e-12f ? 1.0f / v : 0.0f;
}

}  // namespace

bool WeedWorld::WideAvailable() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

void WeedWorld::Init() {
    // NATIVEIMPL_WEED_STEP=narrow keeps the step on the baseline instructions, for comparing the ways.
    const char* way = std::getenv("NATIVEIMPL_WEED_STEP");
    wide_ = !(way && std::string_view(way) == "narrow") && WideAvailable();
    records_.clear();
    storage_.clear();
    records_.shrink_to_fit();
    storage_.shrink_to_fit();
    byHandle_ = {};
}

void WeedWorld::SetEnvironment(const EnvironmentState& state) {
    environment_.gravity = IsFinite(ToVec2(state.gravity)) ? state.gravity : NativeVector2{0.0f, 0.0f};
    environment_.delta = std::isfinite(state.delta) ? Clamp(state.delta, 0.0f, kMaxStep) : 0.0f;
}

WeedData* WeedWorld::Allocate(int32_t bladeCount, const int32_t* segmentCount) {
    bladeCount = std::max(0, bladeCount);
    WeedStorage& storage = storage_.emplace_back();
    storage.bladeSegments.resize(static_cast<size_t>(bladeCount));
    size_t totalSegments = 0;
    size_t paddedSegments = 0;
    int32_t longestBlade = 0;
    for (int32_t b = 0; b < bladeCount; ++b) {
        const int32_t n = segmentCount ? std::max(0, segmentCount[b]) : 0;
        storage.bladeSegments[static_cast<size_t>(b)] = n;
        totalSegments += static_cast<size_t>(n);
        paddedSegments += (static_cast<size_t>(n) + 3) & ~size_t{3};
        longestBlade = std::max(longestBlade, n);
    }
    storage.blades.assign(static_cast<size_t>(bladeCount), BladeImpl{});
    storage.segments.assign(totalSegments, SegmentImpl{});
    storage.bladePointers.resize(static_cast<size_t>(bladeCount));
    storage.segmentPointers.resize(totalSegments);
    for (size_t b = 0; b < storage.blades.size(); ++b) storage.bladePointers[b] = &storage.blades[b];
    for (size_t s = 0; s < storage.segments.size(); ++s) {
        SegmentImpl& segment = storage.segments[s];
        segment.world_normal = {0.0f, 1.0f};
        segment.local_normal = {0.0f, 1.0f};
        storage.segmentPointers[s] = &segment;
    }

    // No angle is NaN-equal: the first pose computes every turn.
    // The padding lanes hold 0, a harmless angle for the block sines.
    storage.turnAngles.assign(paddedSegments, 0.0f);
    storage.turnSines.assign(paddedSegments, 0.0f);
    storage.turnCosines.assign(paddedSegments, 1.0f);
    for (size_t b = 0, at = 0; b < storage.bladeSegments.size(); ++b) {
        const size_t n = static_cast<size_t>(storage.bladeSegments[b]);
        std::fill_n(storage.turnAngles.begin() + static_cast<ptrdiff_t>(at), n,
                    std::numeric_limits<float>::quiet_NaN());
        at += (n + 3) & ~size_t{3};
    }
    storage.colliderHints.assign(totalSegments, -1);
    if (scratchPosition_.size() < static_cast<size_t>(longestBlade)) {
        scratchPosition_.resize(static_cast<size_t>(longestBlade));
        scratchDirection_.resize(static_cast<size_t>(longestBlade));
        scratchTorque_.resize(static_cast<size_t>(longestBlade));
    }

    WeedRecord& record = records_.emplace_back();
    record = {};
    record.impl.local_scale = {1.0f, 1.0f};
    record.bladeCount = bladeCount;
    record.segmentCount = static_cast<int32_t>(totalSegments);
    record.blades = storage.blades.data();
    record.segments = storage.segments.data();
    record.bladeSegments = storage.bladeSegments.data();
    record.turnAngles = storage.turnAngles.data();
    record.turnSines = storage.turnSines.data();
    record.turnCosines = storage.turnCosines.data();
    record.colliderHints = storage.colliderHints.data();
    record.rotation = {std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f};
    record.data.handle = &record.impl;
    record.data.blades = {bladeCount, bladeCount, static_cast<int32_t>(sizeof(BladeImpl*)),
                          storage.bladePointers.data()};
    record.data.segments = {record.segmentCount, record.segmentCount,
                            static_cast<int32_t>(sizeof(SegmentImpl*)), storage.segmentPointers.data()};
    byHandle_.emplace(&record.impl, &record);
    return &record.data;
}

WeedWorld::WeedRecord* WeedWorld::Find(const WeedImpl* weed) const {
    const auto it = byHandle_.find(weed);
    return it == byHandle_.end() ? nullptr : it->second;
}

void WeedWorld::Step(WeedImpl* weed) {
    WeedRecord* record = Find(weed);
    if (!record) return;
    WeedImpl& impl = record->impl;
    // The weed's own turn changes rarely; its sine and cosine are kept while its rotation stays.
    const float weedAngle = impl.rotation * kDegToRad;
    if (!(record->rotation.angle == weedAngle))
        record->rotation = {weedAngle, std::sin(weedAngle), std::cos(weedAngle)};
    const WeedFrame frame = MakeFrame(impl, record->rotation.s, record->rotation.c);
#if defined(__x86_64__) || defined(__i386__)
    if (wide_) {
        StepBladesWide(*record, frame);
    } else {
        StepBlades(*record, frame);
    }
#else
    StepBlades(*record, frame);
#endif
    impl.external_force = {0.0f, 0.0f};
}

inline __attribute__((always_inline)) void WeedWorld::StepBladesBody(WeedRecord& recordRef,
                                                                     const WeedFrame& frameRef) {
    WeedRecord* record = &recordRef;
    // Copies: the segment stores below could otherwise alias them.
    const WeedFrame frame = frameRef;
    WeedImpl& impl = record->impl;
    const float dt = environment_.delta;
    const Vec2 wind = IsFinite(ToVec2(impl.external_force)) ? ToVec2(impl.external_force) : Vec2{};
    const Vec2 gravity = ToVec2(environment_.gravity);

    SegmentImpl* segments = record->segments;
    float* turnAngles = record->turnAngles;
    float* turnSines = record->turnSines;
    float* turnCosines = record->turnCosines;
    int32_t* hints = record->colliderHints;
    Vec2* position = scratchPosition_.data();
    Vec2* direction = scratchDirection_.data();
    float* torques = scratchTorque_.data();
    const float dt2 = dt * dt;
    const bool integrate = dt > 0.0f;
    for (int32_t b = 0; b < record->bladeCount; ++b) {
        const BladeImpl& blade = record->blades[b];
        const int32_t n = record->bladeSegments[b];
        const Vec2 perLength = wind + gravity * (std::isfinite(blade.rho) ? blade.rho : 0.0f);

        // Pose before the step, relative to the root, for the lever arms. The turns of the last pose
        // serve while the angles are as the last step left them.
        Vec2 p = {};
        Vec2 v = frame.up;
        for (int32_t j = 0; j < n; ++j) {
            const SegmentImpl& s = segments[j];
            const float theta = s.theta;
            if (!(turnAngles[j] == theta)) {
                const SinCos sc = FastSinCos(theta);
                turnAngles[j] = theta;
                turnSines[j] = sc.s;
                turnCosines[j] = sc.c;
            }
            v = TurnClockwise(v, turnSines[j], turnCosines[j]);
            position[j] = p;
            direction[j] = v;
            p = p + v * s.relative_length;
        }

        // Torque at each joint from the forces on every segment beyond it, gathered tip first:
        // sum over k >= j of (m_k - p_j) x G_k = sum(m_k x G_k) - p_j x sum(G_k).
        Vec2 forceSum = {};
        float momentSum = 0.0f;
        for (int32_t j = n - 1; j >= 0; --j) {
            SegmentImpl& s = segments[j];
            Vec2 push = ToVec2(s.external_force);
            if (!IsFinite(push)) push = {};
            s.external_force = {0.0f, 0.0f};
            const float h = AtLeastZero(s.relative_length);
            const Vec2 force = (perLength + push) * h;
            const Vec2 middle = position[j] + direction[j] * (h * 0.5f);
            forceSum = forceSum + force;
            momentSum += CrossClockwise(middle, force);
            torques[j] = momentSum - CrossClockwise(position[j], forceSum);
        }

        // The Verlet step of each joint reads only its own torque: four joints at a time, each lane
        // with exactly the operations of one joint stepped alone; the new angles go straight into the
        // turns, whose sines and cosines follow in whole blocks.
        int32_t j = 0;
        for (; j + 4 <= n; j += 4) VerletLanes(segments + j, torques + j, turnAngles + j, dt, dt2, integrate);
        for (; j < n; ++j) turnAngles[j] = VerletJoint(segments[j], torques[j], dt, dt2, integrate);

        // Whole blocks of four: the lanes past the blade's end compute what nobody reads.
        FastSinCosArray(turnAngles, turnSines, turnCosines, (n + 3) & ~3);

        // The new pose, exactly as the game poses a weed it does not simulate.
        p = RootOf(frame, blade);
        v = frame.up;
        float angle = frame.angle;
        for (int32_t j = 0; j < n; ++j) {
            SegmentImpl& s = segments[j];
            v = TurnClockwise(v, turnSines[j], turnCosines[j]);
            angle -= turnAngles[j];
            const NativeVector2 at = ToNative(p);
            s.position = at;
            s.rotation = angle * kRadToDeg;
            s.world_normal = ToNative(v);
            s.local_normal = ToNative(TurnClockwise(v, frame.rotation.s, frame.rotation.c));
            const float length = s.relative_length;
            float* colliderRotation = s.collider_rotation;
            NativeVector2* colliderPosition = s.collider_position;
            bool moved = false;
            if (colliderRotation) {
                const float turned = WrapAngle(-angle);
                moved = std::bit_cast<uint32_t>(*colliderRotation) != std::bit_cast<uint32_t>(turned);
                *colliderRotation = turned;
            }
            if (colliderPosition) {
                moved = moved || std::bit_cast<uint64_t>(*colliderPosition) != std::bit_cast<uint64_t>(at);
                *colliderPosition = at;
                // A capsule left exactly where it was (a weed at rest) needs no second look.
                if (moved && collision_) collision_->Written(colliderPosition, hints[j]);
            }
            p = p + v * length;
        }
        const int32_t padded = (n + 3) & ~3;
        segments += n;
        turnAngles += padded;
        turnSines += padded;
        turnCosines += padded;
        hints += n;
    }
}

void WeedWorld::StepBlades(WeedRecord& record, const WeedFrame& frame) {
    StepBladesBody(record, frame);
}

#if defined(__x86_64__) || defined(__i386__)
// The same code with the AVX2 encodings (three operands, fewer register copies). Not FMA: fused
// multiply-adds would round differently.
__attribute__((target("avx2"))) void WeedWorld::StepBladesWide(WeedRecord& record, const WeedFrame& frame) {
    StepBladesBody(record, frame);
}
#endif

void WeedWorld::WriteBones(WeedImpl* weed, NativeVector4* bones, NativeVector4* bounds) const {
    WeedRecord* record = Find(weed);
    if (!record) return;
    const WeedFrame frame = MakeFrame(record->impl);
    const Vec2 inverseScale = {SafeInverse(frame.scale.x), SafeInverse(frame.scale.y)};
    auto toLocalPoint = [&](Vec2 world) {
        const Vec2 turned = TurnClockwise(world - frame.position, frame.rotation.s, frame.rotation.c);
        return Vec2{turned.x * inverseScale.x, turned.y * inverseScale.y};
    };
    auto toLocalDirection = [&](Vec2 world) {
        const Vec2 turned = TurnClockwise(world, frame.rotation.s, frame.rotation.c);
        const Vec2 local = {turned.x * inverseScale.x, turned.y * inverseScale.y};
        const float length = std::sqrt(LengthSquared(local));
        return length > 1.0e-12f ? local * (1.0f / length) : Vec2{0.0f, 1.0f};
    };

    Box box = {0.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
    int32_t out = 0;
    auto emit = [&](Vec2 point, Vec2 direction) {
        if (bones) bones[out] = {point.x, point.y, direction.x, direction.y};
        ++out;
        if (!any) {
            box = {point.x, point.y, point.x, point.y};
            any = true;
        } else {
            box.minX = std::min(box.minX, point.x);
            box.maxX = std::max(box.maxX, point.x);
            box.minY = std::min(box.minY, point.y);
            box.maxY = std::max(box.maxY, point.y);
        }
    };

    const SegmentImpl* segments = record->segments;
    for (int32_t b = 0; b < record->bladeCount; ++b) {
        const int32_t n = record->bladeSegments[b];
        if (n == 0) {
            emit(toLocalPoint(RootOf(frame, record->blades[b])), {0.0f, 1.0f});
            continue;
        }
        Vec2 direction = {};
        for (int32_t j = 0; j < n; ++j) {
            direction = toLocalDirection(ToVec2(segments[j].world_normal));
            emit(toLocalPoint(ToVec2(segments[j].position)), direction);
        }
        const SegmentImpl& last = segments[n - 1];
        emit(toLocalPoint(ToVec2(last.position) + ToVec2(last.world_normal) * last.relative_length),
             direction);
        segments += n;
    }
    if (bounds && any) *bounds = {box.minX, box.maxX, box.minY, box.maxY};
}

}  // namespace nativeimpl
