// The collision world: circles and capsules that stage objects register, queried with swept circles.
//
// Callers write the records in place, and a sweep answers from the records as they are at the call:
// every collider the broad phase offers is tested on its live state, layer, position and shape. The
// broad phase places each collider by where it stood when it was last looked at, padded a little; a
// sweep or a step first looks again at every collider written since (see Sync), and one that left its
// padded place is moved in the grid then, so a step costs what was written, not the whole world.
// Writers that announce their writes (physics_announce_writes) spare the sweeps from comparing every
// record to find them.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "BroadPhaseGrid.h"
#include "FastMath.h"
#include "native_impl.h"

namespace nativeimpl {

// Records in chunks that never move, each chunk contiguous for fast comparison.
template <class T>
class ChunkedRecords {
public:
    static constexpr int32_t kChunkBits = 10;
    static constexpr int32_t kChunkSize = 1 << kChunkBits;

    T& Add() {
        if (static_cast<size_t>(size_ >> kChunkBits) == chunks_.size())
            chunks_.emplace_back(new T[kChunkSize]());
        return (*this)[size_++];
    }
    T& operator[](int32_t i) const {
        return chunks_[static_cast<size_t>(i >> kChunkBits)][i & (kChunkSize - 1)];
    }
    int32_t size() const { return size_; }
    size_t chunkCount() const { return chunks_.size(); }
    const T* chunk(size_t c) const { return chunks_[c].get(); }
    void Clear() {
        chunks_.clear();
        chunks_.shrink_to_fit();
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    int32_t size_ = 0;
};

class CollisionWorld {
public:
    NativePhysicsInputState* Init();
    void Update();
    CircleColliderImpl* CreateCircle(int32_t layer);
    CapsuleColliderImpl* CreateCapsule(int32_t layer);
    const NativeSweepResult* Sweep(Vec2 from, Vec2 to, float radius, int32_t layer);

    // With announcements on, the caller promises to announce every write of a position or shape (state
    // writes need none); sweeps then skip comparing every record against its last known value.
    void SetAnnounced(bool announced) { announced_ = announced; }
    // A write into the collider whose base record (or position, its first field) is at `address`.
    // Addresses that are not one of this world's base records are ignored; nothing is read through them.
    void Written(const void* address);
    // The same, with a hint from an earlier call for the same address (-1 for none), updated. Compared
    // as addresses only: the hint's record is this world's, whatever the address is. Never throws.
    __attribute__((always_inline)) void Written(const void* address, int32_t& hint) {
        if (hint < 0 || hint >= bases_.size() || static_cast<const void*>(&bases_[hint]) != address) {
            hint = IndexOf(address);
            if (hint < 0) return;
        }
        uint8_t& flag = dirty_[static_cast<size_t>(hint)];
        if (flag) return;
        // Reserved at creation, so this never allocates.
        flag = 1;
        dirtyList_.push_back(hint);
    }

    int32_t ColliderCount() const { return bases_.size(); }

private:
    // Written colliders are moved in the broad phase one by one; more than this share of the world
    // at once (a stage being built) builds the broad phase again instead.
    static constexpr size_t kRebuildShare = 4;
    // Room every collider gets around its box, so that small moves keep it in place.
    static constexpr float kPad = 0.25f;

    struct Entry {
        CircleColliderImpl* circle;    // null for a capsule
        CapsuleColliderImpl* capsule;  // null for a circle
        int32_t record;                // number of the circle or capsule record
    };

    // Core segment a-b (a point for a circle) and radius, read from the live records; false when a value
    // is not finite.
    bool LiveShape(int32_t index, Vec2& a, Vec2& b, float& radius) const;
    BaseColliderImpl& NewCollider(int32_t layer, Entry entry);
    int32_t IndexOf(const void* address) const;
    void MarkDirty(int32_t index);
    // Writes a capsule's derived fields from its core segment a-b.
    static void Derive(CapsuleColliderImpl& capsule, Vec2 b);
    static Box Padded(Vec2 a, Vec2 b, float radius);
    void Sync();
    void FindChangedRecords();
    void Rebuild();

    ChunkedRecords<BaseColliderImpl> bases_;  // by creation number
    ChunkedRecords<CircleColliderImpl> circles_;
    ChunkedRecords<CapsuleColliderImpl> capsules_;
    std::vector<int32_t> circleCollider_;  // creation number of each circle record
    std::vector<int32_t> capsuleCollider_;
    // (first address, chunk number) of every chunk of base records, by address.
    std::vector<std::pair<uintptr_t, int32_t>> chunkByAddress_;
    std::vector<Entry> entries_;

    // Every record as last looked at, byte for byte; and per collider the padded box it has in the broad
    // phase (empty, minX > maxX, when it has none).
    std::vector<BaseColliderImpl> knownBases_;
    std::vector<CircleColliderImpl> knownCircles_;
    std::vector<CapsuleColliderImpl> knownCapsules_;
    std::vector<Box> boxes_;
    std::vector<uint8_t> dirty_;
    std::vector<int32_t> dirtyList_;
    BroadPhaseGrid grid_;
    bool announced_ = false;

    NativePhysicsInputState input_ = {};
    NativeSweepResult result_ = {};
};

// Earliest t in [0, 1] at which the point from + t * delta comes within radius of segment a-b, or a
// negative value when it never does. A start inside the radius gives 0.
float SweepPointAgainstCapsule(Vec2 from, Vec2 delta, Vec2 a, Vec2 b, float radius);

// Closest point of segment a-b to p.
Vec2 ClosestPointOnSegment(Vec2 p, Vec2 a, Vec2 b);

}  // namespace nativeimpl
