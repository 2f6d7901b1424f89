// A hashed uniform grid over axis-aligned boxes. Build packs every box into flat per-bucket lists;
// Move then re-places single boxes: a moved box's packed references are blanked and it goes into linked
// per-bucket lists beside the packed ones, so a step that moved a few colliders costs what they span.
// Storage is kept between builds and moves, so neither allocates once the world has stopped growing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nativeimpl {

struct Box {
    float minX;
    float minY;
    float maxX;
    float maxY;
};

class BroadPhaseGrid {
public:
    // Boxes are indexed by their position in the array. Empty boxes (min above max, or not a number)
    // are left out; boxes too large for the cells go on a list every query visits.
    void Build(const std::vector<Box>& boxes);

    // Places box `index` (which may be new, one past the last) at `box` instead of where it was.
    void Move(int32_t index, const Box& box);

    // Whether so much has moved since the last Build that building again would pay: the blanked and
    // linked references (and boxes moved onto the large list) outnumber the packed ones.
    bool Worn() const {
        return moved_ + 4 * large_.size() > std::max<size_t>(kMinWear, items_.size() / 2) + 4 * builtLarge_;
    }

    // Visits the boxes near a circle of `radius` swept from `from` to `to`: every box whose cells the
    // swept circle's bounding square touches, each once, column by column of cells in the direction
    // of motion, so that a sweep costs what it crosses. Before each later column, stop(t) is asked with
    // the earliest sweep time at which a box not yet visited can be touched (boxes lie at least `pad`
    // inside their true bounds); true ends the walk. Returns false, having visited nothing, when the
    // sweep crosses so many cells that testing every box is cheaper; the caller then does that.
    // Boxes too large for the cells (see LargeBoxes) are not visited.
    template <class Visit, class Stop>
    bool Traverse(float fromX, float fromY, float toX, float toY, float radius, Visit&& visit,
                  Stop&& stop) const;

    // Boxes that Traverse leaves to the caller.
    const std::vector<int32_t>& LargeBoxes() const { return large_; }

private:
    // A box spanning more cells than this is kept on a list that every query visits.
    static constexpr int64_t kMaxCellsPerBox = 16;
    // A walk may cross this many cells, or as many as the grid holds references, before it gives up.
    static constexpr int64_t kMaxCellsPerQuery = 64;
    // Cell coordinates beyond this are not hashed; such boxes go on the large list.
    static constexpr float kMaxCellCoordinate = 1.0e9f;
    // Moved references a small world may gather before it is worth building again.
    static constexpr size_t kMinWear = 256;

    // Where a box's references are.
    enum Place : uint8_t { kNowhere, kPacked, kLinked, kLarge };
    struct Link {
        int32_t index;
        int32_t next;  // next link of the bucket, -1 at the end
    };

    struct CellRange {
        int32_t x0, y0, x1, y1;
    };

    bool ToCells(const Box& box, CellRange& range) const;
    // The cells of a box, or false when it is empty or too large for the cells.
    bool CellsOf(const Box& box, CellRange& range) const;
    void Unplace(int32_t index);
    // Within the checked cell range; std::floor is a library call on the baseline x86-64 target.
    static int32_t FloorToInt(float v) {
        const int32_t i = static_cast<int32_t>(v);
        return i - (v < static_cast<float>(i) ? 1 : 0);
    }
    uint32_t BucketOf(int32_t x, int32_t y) const {
        const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
        return (h ^ (h >> 15)) & bucketMask_;
    }
    bool FirstVisit(int32_t index) const {
        if (stamps_[static_cast<size_t>(index)] == queryStamp_) return false;
        stamps_[static_cast<size_t>(index)] = queryStamp_;
        return true;
    }
    void NextStamp() const;

    float inverseCellSize_ = 1.0f;
    uint32_t bucketMask_ = 0;
    // Per bucket, where its packed references start (they end where the next bucket's start) and its
    // first link (-1 for none), side by side so that a cell costs one look-up; bucket count + 1 entries.
    struct Bucket {
        uint32_t start;
        int32_t head;
    };
    std::vector<Bucket> buckets_;
    std::vector<int32_t> items_;  // packed references; -1 where a moved box was
    std::vector<int32_t> large_;
    std::vector<CellRange> ranges_;  // per box, its cells
    std::vector<Place> places_;      // per box
    std::vector<Link> links_;
    int32_t freeLink_ = -1;  // chain of unused links through Link::next
    size_t moved_ = 0;       // blanked plus linked references
    size_t builtLarge_ = 0;  // large boxes at the last build
    mutable std::vector<uint32_t> stamps_;
    mutable uint32_t queryStamp_ = 0;
};

template <class Visit, class Stop>
bool BroadPhaseGrid::Traverse(float fromX, float fromY, float toX, float toY, float radius, Visit&& visit,
                              Stop&& stop) const {
    if (buckets_.empty()) return true;  // never built: every box is on the large list
    // Walk along the longer axis; u is that axis, v the other.
    const bool alongX = std::fabs(toX - fromX) >= std::fabs(toY - fromY);
    const float u0 = alongX ? fromX : fromY, v0 = alongX ? fromY : fromX;
    const float du = alongX ? toX - fromX : toY - fromY, dv = alongX ? toY - fromY : toX - fromX;
    const Box bounds = {std::min(fromX, toX) - radius, std::min(fromY, toY) - radius,
                        std::max(fromX, toX) + radius, std::max(fromY, toY) + radius};
    CellRange range;
    if (!ToCells(bounds, range)) return false;
    const int32_t c0 = alongX ? range.x0 : range.y0, c1 = alongX ? range.x1 : range.y1;
    const int32_t columns = c1 - c0 + 1;
    // Cells per column: the column's width of the path, plus the circle, plus one for straddling.
    const float cellSize = 1.0f / inverseCellSize_;
    const float slope = du != 0.0f ? std::fabs(dv / du) : 0.0f;
    const float rows = (cellSize * slope + 2.0f * radius) * inverseCellSize_ + 2.0f;
    if (static_cast<float>(columns) * rows >
        static_cast<float>(std::max<size_t>(kMaxCellsPerQuery, items_.size())))
        return false;

    NextStamp();
    const bool forward = du >= 0.0f;
    const float uMin = std::min(u0, u0 + du), uMax = std::max(u0, u0 + du);
    for (int32_t k = 0; k < columns; ++k) {
        const int32_t c = forward ? c0 + k : c1 - k;
        const float edgeLow = static_cast<float>(c) * cellSize, edgeHigh = edgeLow + cellSize;
        if (k > 0) {
            // A box not yet visited lies wholly beyond this column's near edge.
            const float nearEdge = forward ? edgeLow : edgeHigh;
            const float t = du != 0.0f ? (nearEdge - (forward ? radius : -radius) - u0) / du : 0.0f;
            if (stop(t)) return true;
        }
        // The path's centre within reach of this column, and its span across it.
        const float a = std::max(uMin, edgeLow - radius), b = std::min(uMax, edgeHigh + radius);
        float vLow, vHigh;
        if (du != 0.0f) {
            const float va = v0 + dv * ((a - u0) / du), vb = v0 + dv * ((b - u0) / du);
            vLow = std::min(va, vb);
            vHigh = std::max(va, vb);
        } else {
            vLow = std::min(v0, v0 + dv);
            vHigh = std::max(v0, v0 + dv);
        }
        const int32_t r0 =
            std::max(alongX ? range.y0 : range.x0, FloorToInt((vLow - radius) * inverseCellSize_));
        const int32_t r1 =
            std::min(alongX ? range.y1 : range.x1, FloorToInt((vHigh + radius) * inverseCellSize_));
        for (int32_t r = r0; r <= r1; ++r) {
            const uint32_t bucket = alongX ? BucketOf(c, r) : BucketOf(r, c);
            const Bucket* at = &buckets_[bucket];
            for (uint32_t i = at[0].start; i < at[1].start; ++i) {
                const int32_t index = items_[i];
                if (index >= 0 && FirstVisit(index)) visit(index);
            }
            for (int32_t l = at[0].head; l >= 0; l = links_[static_cast<size_t>(l)].next) {
                const int32_t index = links_[static_cast<size_t>(l)].index;
                if (FirstVisit(index)) visit(index);
            }
        }
    }
    return true;
}

}  // namespace nativeimpl
