// A hashed uniform grid over axis-aligned boxes, rebuilt from scratch whenever the collision world
// takes a new snapshot. Storage is kept between rebuilds, so a rebuild allocates only when the world
// has grown.
#pragma once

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
    // Boxes are indexed by their position in the array; non-finite boxes must not be passed.
    void Build(const std::vector<Box>& boxes);

    // Calls visit(index) once for every box whose cells the query box touches (a superset of the boxes
    // overlapping it). Returns false, having visited nothing, when the query spans so many cells that
    // testing every box is cheaper; the caller then does that.
    template <class Visit>
    bool Query(const Box& box, Visit&& visit) const;

private:
    // A box spanning more cells than this is kept on a list that every query visits.
    static constexpr int64_t kMaxCellsPerBox = 16;
    // A query spanning more cells than this gives up (see Query).
    static constexpr int64_t kMaxCellsPerQuery = 64;
    // Cell coordinates beyond this are not hashed; such boxes go on the large list.
    static constexpr float kMaxCellCoordinate = 1.0e9f;

    struct CellRange {
        int32_t x0, y0, x1, y1;
    };

    bool ToCells(const Box& box, CellRange& range) const;
    uint32_t Bucket(int32_t x, int32_t y) const {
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
    std::vector<uint32_t> bucketStart_;  // bucket count + 1 entries
    std::vector<int32_t> items_;
    std::vector<int32_t> large_;
    std::vector<CellRange> ranges_;  // per box, scratch of Build
    mutable std::vector<uint32_t> stamps_;
    mutable uint32_t queryStamp_ = 0;
};

template <class Visit>
bool BroadPhaseGrid::Query(const Box& box, Visit&& visit) const {
    CellRange range;
    if (!ToCells(box, range)) return false;
    const int64_t cells = (int64_t{range.x1} - range.x0 + 1) * (int64_t{range.y1} - range.y0 + 1);
    if (cells > kMaxCellsPerQuery) return false;

    NextStamp();
    for (int32_t index : large_) visit(index);
    if (bucketStart_.empty()) return true;
    for (int32_t y = range.y0; y <= range.y1; ++y) {
        for (int32_t x = range.x0; x <= range.x1; ++x) {
            const uint32_t bucket = Bucket(x, y);
            for (uint32_t i = bucketStart_[bucket]; i < bucketStart_[bucket + 1]; ++i) {
                const int32_t index = items_[i];
                if (FirstVisit(index)) visit(index);
            }
        }
    }
    return true;
}

}  // namespace nativeimpl
