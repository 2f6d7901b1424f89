/*
 * Hashes axis-aligned boxes into cells and remembers where their references lie. Build discards
 * the previous contents, derives a cell size from the boxes, then counts, sums and fills the
 * packed lists. Move first takes a box out through Unplace, then threads it into the linked lists
 * or puts it on the large list. Unplace finds references by walking the stored cell range again,
 * so places_ and ranges_ must change together, and the cell size and bucket mask must stay fixed
 * between builds.
 */
#include "BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace nativeimpl {

namespace {

// Gives 1 for 0 and 32 for 17. v must not exceed 2^31, the largest power that fits; past it p
// would shift to zero and the loop would not end.
uint32_t NextPowerOfTwo(uint32_t v) {
    uint32_t p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

// With an inverse cell size of 0.5, x from 3 to 5 scales to 1.5 to 2.5 and covers cells 1 and 2.
// The coordinate limit keeps the conversion to int32_t in range; on failure range is left as it
// was.
bool BroadPhaseGrid::ToCells(const Box& box, CellRange& range) const {
    const float x0 = box.minX * inverseCellSize_;
    const float y0 = box.minY * inverseCellSize_;
    const float x1 = box.maxX * inverseCellSize_;
    const float y1 = box.maxY * inverseCellSize_;
    // The negated test also rejects NaN.
    if (!(x0 >= -kMaxCellCoordinate && y0 >= -kMaxCellCoordinate && x1 <= kMaxCellCoordinate &&
          y1 <= kMaxCellCoordinate && x0 <= x1 && y0 <= y1)) {
        return false;
    }
    range = {FloorToInt(x0), FloorToInt(y0), FloorToInt(x1), FloorToInt(y1)};
    return true;
}

// A new stamp makes FirstVisit treat the boxes as unvisited without clearing the array. Fresh
// entries hold 0, so no query may use it; on wrap-around the old marks are wiped, or a stale one
// could match.
void BroadPhaseGrid::NextStamp() const {
    if (++queryStamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        queryStamp_ = 1;
    }
}

// Counted in 64 bits because the product of two wide spans overflows 32. A span of 4 by 4 cells
// passes and 4 by 5 does not; range is already written by then, so a caller must not keep it.
bool BroadPhaseGrid::CellsOf(const Box& box, CellRange& range) const {
    return ToCells(box, range) &&
           (int64_t{range.x1} - range.x0 + 1) * (int64_t{range.y1} - range.y0 + 1) <= kMaxCellsPerBox;
}

void BroadPhaseGrid::Build(const std::vector<Box>& boxes) {
    large_.clear();
    items_.clear();
    links_.clear();
    freeLink_ = -1;
    moved_ = 0;
    stamps_.assign(boxes.size(), 0u);
    queryStamp_ = 0;
    places_.assign(boxes.size(), kNowhere);

    // Cells about twice the typical box, so most boxes touch one to four cells.
    double extent = 0.0;
    size_t placed = 0;
    for (const Box& b : boxes) {
        if (!(b.minX <= b.maxX && b.minY <= b.maxY)) continue;
        const float e = std::max(b.maxX - b.minX, b.maxY - b.minY);
        if (!std::isfinite(e)) continue;
        extent += e;
        ++placed;
    }
    // Unit cells for a world that has nothing placed yet.
    inverseCellSize_ = 1.0f;
    if (placed > 0) {
        extent /= static_cast<double>(placed);
        // Extents 1 and 3 average 2, giving cells of 4 and an inverse of 0.25. The floor of 0.01
        // avoids dividing by zero when the boxes are points.
        inverseCellSize_ = 1.0f / std::max(static_cast<float>(2.0 * extent), 1.0e-2f);
    }

    ranges_.resize(boxes.size());
    size_t references = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        CellRange& r = ranges_[i];
        const Box& b = boxes[i];
        if (!(b.minX <= b.maxX && b.minY <= b.maxY)) {
            r = {0, 0, -1, -1};
            continue;
        }
        if (!CellsOf(b, r)) {
            large_.push_back(static_cast<int32_t>(i));
            places_[i] = kLarge;
            r = {0, 0, -1, -1};
            continue;
        }
        places_[i] = kPacked;
        references += static_cast<size_t>(r.x1 - r.x0 + 1) * static_cast<size_t>(r.y1 - r.y0 + 1);
    }

    builtLarge_ = large_.size();
    // Buckets even for an empty world: boxes moved in later are linked into them.
    const uint32_t buckets = NextPowerOfTwo(static_cast<uint32_t>(std::max<size_t>(16, references)));
    bucketMask_ = buckets - 1;
    buckets_.assign(buckets + 1, Bucket{0u, -1});
    Bucket* start = buckets_.data();
    for (const CellRange& r : ranges_) {
        const int32_t x0 = r.x0, x1 = r.x1, y1 = r.y1;
        for (int32_t y = r.y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) ++start[BucketOf(x, y)].start;
    }
    // Exclusive sums shifted by one bucket: start[b + 1] becomes the end of bucket b, and filling each
    // bucket backwards from there leaves start[b] at the bucket's first item.
    uint32_t sum = 0;
    for (uint32_t b = 0; b < buckets; ++b) {
        sum += start[b].start;
        start[b].start = sum;
    }
    start[buckets].start = sum;

    items_.resize(references);
    int32_t* items = items_.data();
    // Counts 2, 0, 1 have become ends 2, 2, 3; filling turns them into starts 0, 2, 2, with the
    // extra last entry still 3. Going down through the boxes leaves the numbers in a bucket
    // ascending.
    for (size_t i = ranges_.size(); i-- > 0;) {
        const CellRange r = ranges_[i];
        for (int32_t y = r.y0; y <= r.y1; ++y)
            for (int32_t x = r.x0; x <= r.x1; ++x)
                items[--start[BucketOf(x, y)].start] = static_cast<int32_t>(i);
    }
}

void BroadPhaseGrid::Unplace(int32_t index) {
    const size_t i = static_cast<size_t>(index);
    const CellRange r = ranges_[i];
    switch (places_[i]) {
        case kNowhere:
            return;
        case kLarge:
            large_.erase(std::find(large_.begin(), large_.end(), index));
            break;
        case kPacked:
            for (int32_t y = r.y0; y <= r.y1; ++y) {
                for (int32_t x = r.x0; x <= r.x1; ++x) {
                    const uint32_t bucket = BucketOf(x, y);
                    for (uint32_t k = buckets_[bucket].start; k < buckets_[bucket + 1].start; ++k) {
                        // Two cells of a box may hash to the same bucket, which then lists it
                        // twice. One match is blanked per cell, so the second cell finds the
                        // other.
                        if (items_[k] == index) {
                            items_[k] = -1;
                            ++moved_;
                            break;
                        }
                    }
                }
            }
            break;
        case kLinked:
            for (int32_t y = r.y0; y <= r.y1; ++y) {
                for (int32_t x = r.x0; x <= r.x1; ++x) {
                    int32_t* at = &buckets_[BucketOf(x, y)].head;
                    while (*at >= 0 && links_[static_cast<size_t>(*at)].index != index)
                        at = &links_[static_cast<size_t>(*at)].next;
                    if (*at < 0) continue;
                    const int32_t l = *at;
                    *at = links_[static_cast<size_t>(l)].next;
                    links_[static_cast<size_t>(l)].next = freeLink_;
                    freeLink_ = l;
                    --moved_;
                }
            }
            break;
    }
    places_[i] = kNowhere;
    ranges_[i] = {0, 0, -1, -1};
}

void BroadPhaseGrid::Move(int32_t index, const Box& box) {
    const size_t i = static_cast<size_t>(index);
    if (i >= places_.size()) {
        // A box new since the build (grows with the world, never per step).
        places_.resize(i + 1, kNowhere);
        ranges_.resize(i + 1, CellRange{0, 0, -1, -1});
        stamps_.resize(i + 1, 0u);
    }
    Unplace(index);
    if (!(box.minX <= box.maxX && box.minY <= box.maxY)) return;
    CellRange r;
    if (buckets_.empty() || !CellsOf(box, r)) {
        large_.push_back(index);
        places_[i] = kLarge;
        return;
    }
    for (int32_t y = r.y0; y <= r.y1; ++y) {
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            int32_t l = freeLink_;
            if (l >= 0) {
                freeLink_ = links_[static_cast<size_t>(l)].next;
            } else {
                l = static_cast<int32_t>(links_.size());
                links_.emplace_back();
            }
            int32_t& head = buckets_[BucketOf(x, y)].head;
            links_[static_cast<size_t>(l)] = {index, head};
            head = l;
            // A packed box moved from four cells to four others adds 8 in total, 4 blanked and 4
            // linked; moving it again takes 4 off and adds 4.
            ++moved_;
        }
    }
    places_[i] = kLinked;
    ranges_[i] = r;
}

}  // namespace nativeimpl
