/*
 * Stores circle and capsule colliders and finds the first one that a moving circle touches.
 * Callers hold pointers to the records and may change them in place, so Sync has to notice: while
 * announced_ is false it compares live records with known copies, otherwise it relies on Written
 * having marked them. Sync then updates capsule axes, the copies and the grid, box by box or
 * through Rebuild. Sweep runs Sync first, takes candidates from the grid and tests their live
 * shapes. The per-collider vectors share one numbering, so they must grow together.
 */
#include "CollisionWorld.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace nativeimpl {

namespace {

// Earliest t >= 0 at which the moving point reaches the circle, for a point that starts outside it;
// a value above 1 when it never does within the sweep.
float SweepPointAgainstCircle(Vec2 from, Vec2 delta, float deltaSquared, Vec2 centre, float radius) {
    // Solves |m + t * delta| = radius, a quadratic whose smaller root is the entry. For m = (-5,
    // 0), delta = (10, 0) and radius 1, b is -50, c is 24 and the discriminant 100, so t = (50 -
    // 10) / 100 = 0.4.
    const Vec2 m = from - centre;
    const float b = Dot(m, delta);
    if (b >= 0.0f) return 2.0f;  // moving away
    const float c = LengthSquared(m) - radius * radius;
    const float discriminant = b * b - deltaSquared * c;
    if (discriminant < 0.0f) return 2.0f;
    return std::max(0.0f, (-b - std::sqrt(discriminant)) / deltaSquared);
}

}  // namespace

Vec2 ClosestPointOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = LengthSquared(ab);
    if (lengthSquared <= 0.0f) return a;
    const float t = Clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

// Returns 0 when the start already touches, -1 for no contact, otherwise the time within the
// sweep. The outline is two end circles joined by flat sides, and the earliest contact among them
// wins.
float SweepPointAgainstCapsule(Vec2 from, Vec2 delta, Vec2 a, Vec2 b, float radius) {
    if (LengthSquared(from - ClosestPointOnSegment(from, a, b)) <= radius * radius) return 0.0f;
    const float deltaSquared = LengthSquared(delta);
    if (deltaSquared <= 0.0f) return -1.0f;

    float best = SweepPointAgainstCircle(from, delta, deltaSquared, a, radius);
    const Vec2 ab = b - a;
    const float axisSquared = LengthSquared(ab);
    if (axisSquared > 1.0e-12f) {
        best = std::min(best, SweepPointAgainstCircle(from, delta, deltaSquared, b, radius));
        // The flat side facing the start: the line at distance radius from the axis.
        const float axisLength = std::sqrt(axisSquared);
        const Vec2 u = ab * (1.0f / axisLength);
        const Vec2 n = {-u.y, u.x};
        const float side = Dot(from - a, n);
        const float approach = Dot(delta, n);
        // Opposite signs mean the motion is towards the axis line. For an axis from (0, 0) to (0,
        // 4), radius 1, start (5, 2) and delta (-8, 0), side is -5 and approach 8, so t = (5 - 1)
        // / 8 = 0.5 at along = 2.
        if (side * approach < 0.0f) {
            const float t = (std::fabs(side) - radius) / std::fabs(approach);
            if (t >= 0.0f && t < best) {
                const float along = Dot(from + delta * t - a, u);
                if (along >= 0.0f && along <= axisLength) best = t;
            }
        }
    }
    return best <= 1.0f ? best : -1.0f;
}

NativePhysicsInputState* CollisionWorld::Init() {
    // Give the memory back: a scene's world is dropped whole.
    auto release = [](auto& v) {
        v.clear();
        v.shrink_to_fit();
    };
    bases_.Clear();
    circles_.Clear();
    capsules_.Clear();
    release(circleCollider_);
    release(capsuleCollider_);
    release(chunkByAddress_);
    release(entries_);
    release(knownBases_);
    release(knownCircles_);
    release(knownCapsules_);
    release(boxes_);
    release(dirty_);
    release(dirtyList_);
    grid_.Build(boxes_);
    announced_ = false;
    input_ = {};
    result_ = {};
    result_.index = -1;
    return &input_;
}

namespace {

// Minimum above maximum: the grid leaves such a box out, and no proper box is Inside it, so a
// collider holding it is placed the first time Sync finds its shape finite.
constexpr Box kNoBox = {1.0f, 1.0f, 0.0f, 0.0f};

bool Inside(const Box& inner, const Box& outer) {
    return inner.minX >= outer.minX && inner.minY >= outer.minY && inner.maxX <= outer.maxX &&
           inner.maxY <= outer.maxY;
}

// Byte for byte, padding included, so that a record and its copy compare equal.
template <class T>
void CopyRecord(T& to, const T& from) {
    std::memcpy(static_cast<void*>(&to), &from, sizeof(T));
}

template <class T>
void AppendCopy(std::vector<T>& to, const T& from) {
    to.emplace_back();
    CopyRecord(to.back(), from);
}

using AliasedWord = uint64_t __attribute__((may_alias));

// Calls changed(i) for every record of `live` whose bytes differ from known[i]. Compared as 64-bit
// words, eight records at a time: the usual answer is that nothing changed.
template <class T, class Changed>
void ForEachChanged(const ChunkedRecords<T>& live, const std::vector<T>& known, Changed&& changed) {
    static_assert(sizeof(T) % sizeof(uint64_t) == 0);
    constexpr int32_t kGroup = 8;
    constexpr size_t kWords = kGroup * sizeof(T) / sizeof(uint64_t);
    for (size_t c = 0; c < live.chunkCount(); ++c) {
        const int32_t first = static_cast<int32_t>(c) << ChunkedRecords<T>::kChunkBits;
        const int32_t n = std::min(ChunkedRecords<T>::kChunkSize, live.size() - first);
        const T* a = live.chunk(c);
        const T* b = known.data() + first;
        for (int32_t i = 0; i < n; i += kGroup) {
            if (i + kGroup <= n) {
                const AliasedWord* x = reinterpret_cast<const AliasedWord*>(a + i);
                const AliasedWord* y = reinterpret_cast<const AliasedWord*>(b + i);
                uint64_t difference = 0;
                for (size_t k = 0; k < kWords; ++k) difference |= x[k] ^ y[k];
                if (difference == 0) continue;
            }
            for (int32_t k = i; k < std::min(n, i + kGroup); ++k) {
                // Bytes are compared, not values: 0.0 becoming -0.0 counts as a change, and a NaN
                // that keeps its bits does not.
                if (std::memcmp(a + k, b + k, sizeof(T)) != 0) changed(first + k);
            }
        }
    }
}

}  // namespace

// The index is read before Add, so it is the new collider's position in the parallel vectors
// filled below. Marking it dirty gets it placed even when Sync does not scan for changes.
BaseColliderImpl& CollisionWorld::NewCollider(int32_t layer, Entry entry) {
    const int32_t index = bases_.size();
    const size_t chunks = bases_.chunkCount();
    BaseColliderImpl& base = bases_.Add();
    if (bases_.chunkCount() != chunks) {
        // Chunks may lie at addresses in any order, so they are kept sorted by address, with the
        // chunk number beside it, for IndexOf to search.
        const std::pair<uintptr_t, int32_t> key = {reinterpret_cast<uintptr_t>(bases_.chunk(chunks)),
                                                   static_cast<int32_t>(chunks)};
        chunkByAddress_.insert(std::upper_bound(chunkByAddress_.begin(), chunkByAddress_.end(), key), key);
    }
    base = {{0.0f, 0.0f}, 0, layer};
    entries_.push_back(entry);
    AppendCopy(knownBases_, base);
    boxes_.push_back(kNoBox);
    dirty_.push_back(0);
    // Room for every collider at once, so that marking one dirty never allocates.
    if (dirtyList_.capacity() < dirty_.size()) dirtyList_.reserve(std::max<size_t>(64, 2 * dirty_.size()));
    MarkDirty(index);
    return base;
}

CircleColliderImpl* CollisionWorld::CreateCircle(int32_t layer) {
    CircleColliderImpl& circle = circles_.Add();
    // Read before NewCollider adds the base, this is the number the new collider will get. For the
    // third collider that is also the first circle, it stores 2 at position 0: the way back from a
    // shape record to its collider.
    circleCollider_.push_back(bases_.size());
    circle.base_ptr = &NewCollider(layer, {&circle, nullptr, circles_.size() - 1});
    // Copied after base_ptr is set; done earlier, the next comparison would report a change.
    AppendCopy(knownCircles_, circle);
    return &circle;
}

CapsuleColliderImpl* CollisionWorld::CreateCapsule(int32_t layer) {
    CapsuleColliderImpl& capsule = capsules_.Add();
    capsule.up = {0.0f, 1.0f};
    capsule.right = {1.0f, 0.0f};
    capsuleCollider_.push_back(bases_.size());
    capsule.base_ptr = &NewCollider(layer, {nullptr, &capsule, capsules_.size() - 1});
    AppendCopy(knownCapsules_, capsule);
    return &capsule;
}

int32_t CollisionWorld::IndexOf(const void* address) const {
    constexpr int32_t kBits = ChunkedRecords<BaseColliderImpl>::kChunkBits;
    const uintptr_t a = reinterpret_cast<uintptr_t>(address);
    auto it = std::upper_bound(chunkByAddress_.begin(), chunkByAddress_.end(),
                               std::pair<uintptr_t, int32_t>{a, INT32_MAX});
    if (it == chunkByAddress_.begin()) return -1;
    --it;
    const uintptr_t offset = a - it->first;
    if (offset % sizeof(BaseColliderImpl) != 0 || offset >= (sizeof(BaseColliderImpl) << kBits)) return -1;
    // Three records into chunk 2 gives (2 << kBits) + 3. The size test then turns away slots of
    // the last chunk that are not yet in use.
    const int32_t index = (it->second << kBits) + static_cast<int32_t>(offset / sizeof(BaseColliderImpl));
    return index < bases_.size() ? index : -1;
}

void CollisionWorld::Written(const void* address) {
    const int32_t index = IndexOf(address);
    if (index >= 0) MarkDirty(index);
}

// The flag keeps a collider from being listed twice, so the list stays within the room NewCollider
// reserved.
void CollisionWorld::MarkDirty(int32_t index) {
    uint8_t& flag = dirty_[static_cast<size_t>(index)];
    if (flag) return;
    flag = 1;
    dirtyList_.push_back(index);
}

bool CollisionWorld::LiveShape(int32_t index, Vec2& a, Vec2& b, float& radius) const {
    const Entry& entry = entries_[static_cast<size_t>(index)];
    a = ToVec2(bases_[index].position);
    if (entry.capsule) {
        const CapsuleColliderImpl& capsule = *entry.capsule;
        const float length = capsule.length > 0.0f ? capsule.length : 0.0f;
        const SinCos sc = FastSinCos(capsule.rotation);
        // Rotation is measured from the y axis: at rotation 0, length 2 from (1, 1) ends at (1,
        // 3).
        b = a + Vec2{sc.s, sc.c} * length;
        radius = capsule.radius;
    } else {
        b = a;
        radius = entry.circle->radius;
    }
    radius = std::max(0.0f, radius);
    // A collider with non-finite values cannot be hit; keeping it out protects the grid.
    return IsFinite(a) && IsFinite(b) && std::isfinite(radius);
}

// Shape records are numbered apart from colliders and are mapped back before marking. The base
// copies stay old here and are renewed in Sync or Rebuild.
void CollisionWorld::FindChangedRecords() {
    ForEachChanged(bases_, knownBases_, [&](int32_t i) { MarkDirty(i); });
    ForEachChanged(circles_, knownCircles_, [&](int32_t i) {
        CopyRecord(knownCircles_[static_cast<size_t>(i)], circles_[i]);
        MarkDirty(circleCollider_[static_cast<size_t>(i)]);
    });
    ForEachChanged(capsules_, knownCapsules_, [&](int32_t i) {
        CopyRecord(knownCapsules_[static_cast<size_t>(i)], capsules_[i]);
        MarkDirty(capsuleCollider_[static_cast<size_t>(i)]);
    });
}

// Writes into the live record, so callers must copy it to knownCapsules_ afterwards, or the next
// comparison would take these writes for a change. The right axis is up turned a quarter
// clockwise: (0, 1) gives (1, 0).
void CollisionWorld::Derive(CapsuleColliderImpl& capsule, Vec2 b) {
    const SinCos sc = FastSinCos(capsule.rotation);
    capsule.up = {sc.s, sc.c};
    capsule.right = {sc.c, -sc.s};
    capsule.top = ToNative(b);
}

Box CollisionWorld::Padded(Vec2 a, Vec2 b, float radius) {
    return {std::min(a.x, b.x) - radius - kPad, std::min(a.y, b.y) - radius - kPad,
            std::max(a.x, b.x) + radius + kPad, std::max(a.y, b.y) + radius + kPad};
}

void CollisionWorld::Sync() {
    if (!announced_) FindChangedRecords();
    if (dirtyList_.empty()) return;
    // Up to 64 changes are handled singly even in a small world; past the larger of the two limits
    // one Build replaces the many moves.
    if (dirtyList_.size() > std::max<size_t>(64, static_cast<size_t>(bases_.size()) / kRebuildShare)) {
        Rebuild();
        return;
    }
    for (int32_t index : dirtyList_) {
        const size_t i = static_cast<size_t>(index);
        dirty_[i] = 0;
        CopyRecord(knownBases_[i], bases_[index]);
        Vec2 a, b;
        float radius;
        const bool placed = LiveShape(index, a, b, radius);
        const Entry& entry = entries_[i];
        if (entry.capsule) {
            Derive(*entry.capsule, b);
            CopyRecord(knownCapsules_[static_cast<size_t>(entry.record)], *entry.capsule);
        } else {
            CopyRecord(knownCircles_[static_cast<size_t>(entry.record)], *entry.circle);
        }
        if (!placed) continue;  // cannot be hit wherever the grid has it
        const Box box = {std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius,
                         std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
        // If kPad were 1, bounds of 1 to 3 would be stored as 0 to 4: a slide to 2 to 4 leaves the
        // grid alone, one to 2.5 to 4.5 moves the box.
        if (Inside(box, boxes_[i])) continue;
        boxes_[i] = Padded(a, b, radius);
        grid_.Move(index, boxes_[i]);
    }
    dirtyList_.clear();
    if (grid_.Worn()) Rebuild();
}

void CollisionWorld::Rebuild() {
    for (int32_t index = 0; index < bases_.size(); ++index) {
        const size_t i = static_cast<size_t>(index);
        Vec2 a, b;
        float radius;
        const bool placed = LiveShape(index, a, b, radius);
        if (CapsuleColliderImpl* capsule = entries_[i].capsule) Derive(*capsule, b);
        boxes_[i] = placed ? Padded(a, b, radius) : kNoBox;
    }
    // Everything is as last looked at again.
    for (size_t c = 0; c < bases_.chunkCount(); ++c) {
        const size_t first = c << ChunkedRecords<BaseColliderImpl>::kChunkBits;
        const size_t n =
            std::min<size_t>(ChunkedRecords<BaseColliderImpl>::kChunkSize, knownBases_.size() - first);
        std::memcpy(static_cast<void*>(knownBases_.data() + first), bases_.chunk(c),
                    n * sizeof(BaseColliderImpl));
    }
    for (int32_t i = 0; i < circles_.size(); ++i)
        CopyRecord(knownCircles_[static_cast<size_t>(i)], circles_[i]);
    for (int32_t i = 0; i < capsules_.size(); ++i)
        CopyRecord(knownCapsules_[static_cast<size_t>(i)], capsules_[i]);
    grid_.Build(boxes_);
    // A flag left set would make MarkDirty ignore that collider from then on.
    for (int32_t index : dirtyList_) dirty_[static_cast<size_t>(index)] = 0;
    dirtyList_.clear();
}

void CollisionWorld::Update() {
    Sync();
}

// Returns a pointer to result_, which the next Sweep or Init overwrites. An index of -1 means no
// hit, which is also the answer to non-finite input.
const NativeSweepResult* CollisionWorld::Sweep(Vec2 from, Vec2 to, float radius, int32_t layer) {
    result_ = {};
    result_.index = -1;
    if (!IsFinite(from) || !IsFinite(to) || !std::isfinite(radius)) return &result_;
    Sync();
    radius = std::max(0.0f, radius);

    const Vec2 delta = to - from;
    float bestT = std::numeric_limits<float>::infinity();
    int32_t best = -1;
    auto test = [&](int32_t index) {
        const BaseColliderImpl& base = bases_[index];
        if (base.state != 1 || base.layer != layer) return;
        // At time 0 only a lower creation number can still win.
        if (bestT == 0.0f && index > best) return;
        Vec2 a, b;
        float reach;
        if (!LiveShape(index, a, b, reach)) return;
        // Widening the shape by the moving radius lets a point stand for the circle: 0.5 against 2
        // becomes a point against 2.5.
        const float t = SweepPointAgainstCapsule(from, delta, a, b, reach + radius);
        if (t < 0.0f) return;
        // Earliest contact wins; at equal times the lower creation number.
        if (t < bestT || (t == bestT && index < best)) {
            bestT = t;
            best = index;
        }
    };
    // Colliders the grid does not walk to first: an early hit ends the walk sooner.
    for (int32_t index : grid_.LargeBoxes()) test(index);
    // The comparison is strict because a box reached at exactly bestT may still hold a lower
    // creation number.
    if (!grid_.Traverse(from.x, from.y, to.x, to.y, radius, test, [&](float t) { return bestT < t; })) {
        // Large colliders are tested a second time here, which changes nothing: a repeat has
        // neither an earlier time nor a lower number.
        for (int32_t index = 0; index < bases_.size(); ++index) test(index);
    }
    if (best < 0) return &result_;

    Vec2 a, b;
    float reach;
    LiveShape(best, a, b, reach);
    const Vec2 centre = from + delta * bestT;
    const Vec2 offset = centre - ClosestPointOnSegment(centre, a, b);
    const float distance = std::sqrt(LengthSquared(offset));
    Vec2 normal;
    if (distance > 1.0e-6f) {
        normal = offset * (1.0f / distance);
    } else if (LengthSquared(delta) > 0.0f) {
        normal = delta * (-1.0f / std::sqrt(LengthSquared(delta)));  // centred on the axis: face the motion
    } else {
        normal = {0.0f, 1.0f};
    }
    result_.position = ToNative(centre);
    result_.normal = ToNative(normal);
    result_.index = best;
    // A contact at time 0 may overlap: reach 1 plus radius 0.5 at distance 1.2 gives 0.3. Later
    // contacts begin at the surface and have no depth.
    result_.penetration = bestT == 0.0f ? std::max(0.0f, reach + radius - distance) : 0.0f;
    return &result_;
}

}  // namespace nativeimpl
