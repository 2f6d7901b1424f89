#include "WeedWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "BroadPhaseGrid.h"

namespace nativeimpl {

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

struct WeedFrame {
    Vec2 position;
    SinCos rotation;  // of the weed's rotation, counter-clockwise
    Vec2 scale;
    Vec2 up;
    float angle;  // the weed's rotation in radians
};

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

float SafeInverse(float v) {
    return std::fabs(v) > 1.0e-12f ? 1.0f / v : 0.0f;
}

}  // namespace

void WeedWorld::Init() {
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
    int32_t longestBlade = 0;
    for (int32_t b = 0; b < bladeCount; ++b) {
        const int32_t n = segmentCount ? std::max(0, segmentCount[b]) : 0;
        storage.bladeSegments[static_cast<size_t>(b)] = n;
        totalSegments += static_cast<size_t>(n);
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
    storage.turns.assign(totalSegments, Turn{std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f});
    storage.colliderHints.assign(totalSegments, -1);
    if (scratchPosition_.size() < static_cast<size_t>(longestBlade)) {
        // Rounded up to whole blocks of four for the sines and cosines.
        const size_t n = (static_cast<size_t>(longestBlade) + 3) & ~size_t{3};
        scratchPosition_.resize(n);
        scratchDirection_.resize(n);
        scratchTheta_.resize(n);
        scratchSin_.resize(n);
        scratchCos_.resize(n);
    }

    WeedRecord& record = records_.emplace_back();
    record = {};
    record.impl.local_scale = {1.0f, 1.0f};
    record.bladeCount = bladeCount;
    record.segmentCount = static_cast<int32_t>(totalSegments);
    record.blades = storage.blades.data();
    record.segments = storage.segments.data();
    record.bladeSegments = storage.bladeSegments.data();
    record.turns = storage.turns.data();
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
    const float dt = environment_.delta;
    const Vec2 wind = IsFinite(ToVec2(impl.external_force)) ? ToVec2(impl.external_force) : Vec2{};
    const Vec2 gravity = ToVec2(environment_.gravity);

    SegmentImpl* segments = record->segments;
    Turn* turns = record->turns;
    int32_t* hints = record->colliderHints;
    Vec2* position = scratchPosition_.data();
    Vec2* direction = scratchDirection_.data();
    float* thetas = scratchTheta_.data();
    float* sines = scratchSin_.data();
    float* cosines = scratchCos_.data();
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
            Turn& turn = turns[j];
            if (!(turn.angle == s.theta)) {
                const SinCos sc = FastSinCos(s.theta);
                turn = {s.theta, sc.s, sc.c};
            }
            v = TurnClockwise(v, turn.s, turn.c);
            position[j] = p;
            direction[j] = v;
            p = p + v * s.relative_length;
        }

        // Torque at each joint from the forces on every segment beyond it, gathered tip first:
        // sum over k >= j of (m_k - p_j) x G_k = sum(m_k x G_k) - p_j x sum(G_k). Each joint's Verlet
        // step needs only its own torque, so it follows at once.
        Vec2 forceSum = {};
        float momentSum = 0.0f;
        for (int32_t j = n - 1; j >= 0; --j) {
            SegmentImpl& s = segments[j];
            Vec2 push = ToVec2(s.external_force);
            if (!IsFinite(push)) push = {};
            s.external_force = {0.0f, 0.0f};
            const float h = std::max(0.0f, s.relative_length);
            const Vec2 force = (perLength + push) * h;
            const Vec2 middle = position[j] + direction[j] * (h * 0.5f);
            forceSum = forceSum + force;
            momentSum += CrossClockwise(middle, force);
            const float torque = momentSum - CrossClockwise(position[j], forceSum);

            const float theta = s.theta;
            const float previous = s.theta_prev;
            if (s.relative_length > kMinSpringLength && dt > 0.0f) {
                const float spring =
                    Clamp(dt * dt * std::max(0.0f, s.stiffness_value) * s.length, 0.0f, kMaxSpringGain);
                const float damping = Clamp(dt * std::max(0.0f, s.damping_value), 0.0f, kMaxDampingGain);
                float next = 2.0f * theta - previous + spring * (s.theta_rest - theta) + dt * dt * torque -
                             damping * (theta - previous);
                if (std::isfinite(next)) {
                    next = Clamp(next, s.theta_rest - kMaxBend, s.theta_rest + kMaxBend);
                    s.theta_prev_prev = previous;
                    s.theta_prev = theta;
                    s.theta = next;
                } else {
                    s.theta = s.theta_prev = s.theta_prev_prev = s.theta_rest;
                }
            } else {
                s.theta_prev_prev = s.theta_prev = theta;
            }
            thetas[j] = s.theta;
        }
        // Whole blocks of four: the lanes past the blade's end compute what nobody reads.
        FastSinCosArray(thetas, sines, cosines, (n + 3) & ~3);

        // The new pose, exactly as the game poses a weed it does not simulate.
        p = RootOf(frame, blade);
        v = frame.up;
        float angle = frame.angle;
        for (int32_t j = 0; j < n; ++j) {
            SegmentImpl& s = segments[j];
            turns[j] = {thetas[j], sines[j], cosines[j]};
            v = TurnClockwise(v, sines[j], cosines[j]);
            angle -= thetas[j];
            s.position = ToNative(p);
            s.rotation = angle * kRadToDeg;
            s.world_normal = ToNative(v);
            s.local_normal = ToNative(TurnClockwise(v, frame.rotation.s, frame.rotation.c));
            bool moved = false;
            if (s.collider_rotation) {
                const float turned = WrapAngle(-angle);
                moved = std::bit_cast<uint32_t>(*s.collider_rotation) != std::bit_cast<uint32_t>(turned);
                *s.collider_rotation = turned;
            }
            if (s.collider_position) {
                NativeVector2& at = *s.collider_position;
                moved = moved || std::bit_cast<uint64_t>(at) != std::bit_cast<uint64_t>(s.position);
                at = s.position;
                // A capsule left exactly where it was (a weed at rest) needs no second look.
                if (moved && collision_) collision_->Written(s.collider_position, hints[j]);
            }
            p = p + v * s.relative_length;
        }
        segments += n;
        turns += n;
        hints += n;
    }
    impl.external_force = {0.0f, 0.0f};
}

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
