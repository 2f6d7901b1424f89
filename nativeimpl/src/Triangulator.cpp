/*
 * Covers 2D points with triangles, given as index triples into the input: either the inside of an
 * outline or the area spanned by a loose point set. An outline becomes a ring of linked nodes from
 * which ears are clipped; when no ear is left, the ring is filtered, then mended, then split in
 * two and clipped again. Larger outlines also keep a bucket grid of the ring's nodes, rebuilt when
 * a clipping starts and kept in step by node removal. A point set is sorted and swept from left to
 * right behind a growing hull. Nodes are named by their position in one vector, so links survive
 * its growth.
 */
#include "Triangulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace nativeimpl {

namespace {

// Outlines up to this size are clipped without the z-order index: a plain scan is faster there.
constexpr int32_t kHashThreshold = 80;
// Outlines still this large when the clipping runs out of ears are checked for crossings.
constexpr int32_t kCrossingCheckSize = 64;
// Outlines larger than this are checked for crossings before the clipping starts.
constexpr int32_t kCrossingCheckFirst = 1024;

// The bucket grid has about this many cells per node of the ring, shaped like the ring's extent, at
// most kMaxGridSide a side: an ear's box then covers a cell or a few, holding a handful of nodes.
constexpr double kGridDensity = 1.0;
constexpr int32_t kMaxGridSide = 1024;
// Sentinel slots at the end of the bucket grid: a whole block of lanes past the last cell.
constexpr int32_t kGridPad = 4;

using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

// One bit per lane whose mask is set.
inline int LaneMask(I4 mask) {
#if defined(__SSE2__)
    // Takes the sign bit of each lane, which is enough because a vector comparison leaves either 0
    // or -1 in a lane.
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask));
#else
    // A set lane is -1, all bits on, so each AND keeps just that lane's own bit: lanes 0 and 2 set
    // give 1 | 4 = 5.
    return (mask[0] & 1) | (mask[1] & 2) | (mask[2] & 4) | (mask[3] & 8);
#endif
}

}  // namespace

// The returned buffer belongs to this object and points into triangles_, so the next call
// overwrites it. A null pointer, fewer than three points or any coordinate that is not finite
// gives an empty result with a null ptr, as does an outline that is refused.
NativeBuffer* Triangulator::Triangulate(const NativeVector2* points, int32_t count, bool constrained) {
    triangles_.clear();
    bool finite = points != nullptr && count >= 3;
    // One bad coordinate rejects the whole input: the sorting, the grid and the area signs further
    // down rely on ordinary comparisons, which NaN would break.
    for (int32_t i = 0; finite && i < count; ++i) finite = IsFinite(ToVec2(points[i]));
    if (finite) {
        if (constrained) {
            TriangulateOutline(points, count);
        } else {
            TriangulateCloud(points, count);
        }
    }
    buffer_.size = static_cast<int32_t>(triangles_.size());
    buffer_.capacity = static_cast<int32_t>(triangles_.capacity());
    buffer_.stride = static_cast<int32_t>(sizeof(Triangle));
    buffer_.ptr = triangles_.empty() ? nullptr : triangles_.data();
    return &buffer_;
}

// Takes node ids and stores the input indices behind them. The two are not interchangeable: a
// split makes second nodes for the same input point, and these carry the same index.
void Triangulator::Emit(int32_t a, int32_t b, int32_t c) {
    triangles_.push_back({nodes_[static_cast<size_t>(a)].index, nodes_[static_cast<size_t>(b)].index,
                          nodes_[static_cast<size_t>(c)].index});
}

// ---- Outline ---------------------------------------------------------------------------------------

int32_t Triangulator::NewNode(int32_t index, float x, float y, int32_t last) {
    // The node starts as a ring of its own, linked to itself, and without a grid slot. With a
    // valid last it is spliced in right after that node. References into nodes_ are taken after
    // the push_back, which may move the storage.
    const int32_t id = static_cast<int32_t>(nodes_.size());
    nodes_.push_back({index, x, y, id, id, -1});
    if (last >= 0) {
        Node& n = nodes_[static_cast<size_t>(id)];
        Node& l = nodes_[static_cast<size_t>(last)];
        n.next = l.next;
        n.prev = last;
        nodes_[static_cast<size_t>(l.next)].prev = id;
        l.next = id;
    }
    return id;
}

// Unlinks the node from its neighbours but leaves its own prev and next as they were, and
// FilterPoints relies on that to walk on from a node it has just removed.
void Triangulator::RemoveNode(int32_t p) {
    Node& n = nodes_[static_cast<size_t>(p)];
    nodes_[static_cast<size_t>(n.next)].prev = n.prev;
    nodes_[static_cast<size_t>(n.prev)].next = n.next;
    if (n.slot >= 0) {
        // NaN fails every range comparison, so the lane test in IsEarHashed passes over a dead
        // slot without a check of its own. The live and dead counts tell the clipping when
        // compacting pays.
        gridX_[static_cast<size_t>(n.slot)] = std::numeric_limits<float>::quiet_NaN();
        gridNode_[static_cast<size_t>(n.slot)] = -1;
        n.slot = -1;
        --gridLive_;
        ++gridDead_;
    }
}

inline bool Triangulator::Equals(int32_t a, int32_t b) const {
    const Node& p = nodes_[static_cast<size_t>(a)];
    const Node& q = nodes_[static_cast<size_t>(b)];
    return p.x == q.x && p.y == q.y;
}

// Twice the signed area of p, q, r, negative for a counter-clockwise turn with y pointing up:
// (0,0), (1,0), (1,1) gives 0 * 0 - 1 * 1 = -1. In a ring linked counter-clockwise, a negative
// value at a node thus means a convex corner, zero a straight one and a positive value a reflex
// one.
inline float Triangulator::Area(int32_t p, int32_t q, int32_t r) const {
    const Node& a = nodes_[static_cast<size_t>(p)];
    const Node& b = nodes_[static_cast<size_t>(q)];
    const Node& c = nodes_[static_cast<size_t>(r)];
    return (b.y - a.y) * (c.x - b.x) - (b.x - a.x) * (c.y - b.y);
}

// Expects a, b, c counter-clockwise. The comparisons include equality, so a point on an edge or a
// corner counts as inside.
inline bool Triangulator::InTriangle(int32_t a, int32_t b, int32_t c, int32_t p) const {
    const Node& A = nodes_[static_cast<size_t>(a)];
    const Node& B = nodes_[static_cast<size_t>(b)];
    const Node& C = nodes_[static_cast<size_t>(c)];
    const Node& P = nodes_[static_cast<size_t>(p)];
    return (C.x - P.x) * (A.y - P.y) >= (A.x - P.x) * (C.y - P.y) &&
           (A.x - P.x) * (B.y - P.y) >= (B.x - P.x) * (A.y - P.y) &&
           (B.x - P.x) * (C.y - P.y) >= (C.x - P.x) * (B.y - P.y);
}

namespace {

// -1, 0 or 1: the side of o->p that q is on, in double so that grid outlines decide exactly.
int Side(NativeVector2 o, NativeVector2 p, NativeVector2 q) {
    const double v = (static_cast<double>(p.x) - o.x) * (static_cast<double>(q.y) - o.y) -
                     (static_cast<double>(p.y) - o.y) * (static_cast<double>(q.x) - o.x);
    return (v > 0.0) - (v < 0.0);
}

// Whether a-b and c-d cross at a point inside both; touching at an end or along a line is not crossing.
bool ProperlyCross(NativeVector2 a, NativeVector2 b, NativeVector2 c, NativeVector2 d) {
    // The product is negative only when the two ends lie strictly on opposite sides. An end on the
    // other line gives a 0 and so no crossing, which is why neighbouring edges, sharing a point,
    // never report one.
    return Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0;
}

}  // namespace

// Looks for two edges that properly cross, comparing only edges that share a cell of a square
// grid. True means that a crossing was found; false can also mean that the extent was unusable or
// that the work budget ran out, so it does not prove the outline simple.
bool Triangulator::CrossesItself(const NativeVector2* points, int32_t count) {
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (int32_t i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxX = std::max(maxX, points[i].x);
        maxY = std::max(maxY, points[i].y);
    }
    const float extent = std::max(maxX - minX, maxY - minY);
    if (!(extent > 0.0f) || !std::isfinite(extent)) return false;
    // About one edge per cell along a typical outline.
    const int32_t side = std::clamp(static_cast<int32_t>(std::sqrt(static_cast<float>(count))), 1, 1024);
    // In double and clamped before the cast: a tiny extent makes the scale overflow a float.
    const double inverse = static_cast<double>(side) / static_cast<double>(extent);
    auto cellOf = [&](float v, float origin) {
        const double cell = (static_cast<double>(v) - origin) * inverse;
        if (!(cell > 0.0)) return 0;  // also NaN
        return cell >= static_cast<double>(side - 1) ? side - 1 : static_cast<int32_t>(cell);
    };
    cellStart_.assign(static_cast<size_t>(side) * static_cast<size_t>(side), -1);
    cellLinks_.clear();
    edgeStamp_.assign(static_cast<size_t>(count), -1);
    // Work beyond this is not worth it: the clipping then runs on unchecked.
    int64_t budget = 64 * static_cast<int64_t>(count) + 100000;

    for (int32_t i = 0; i < count; ++i) {
        const NativeVector2 a = points[i], b = points[i + 1 == count ? 0 : i + 1];
        if (a.x == b.x && a.y == b.y) continue;
        // Every cell the edge passes through, column by column, a little wider than the edge.
        const bool steep = std::fabs(b.y - a.y) > std::fabs(b.x - a.x);
        const float u0 = steep ? a.y : a.x, u1 = steep ? b.y : b.x, v0 = steep ? a.x : a.y,
                    v1 = steep ? b.x : b.y;
        const float uOrigin = steep ? minY : minX, vOrigin = steep ? minX : minY;
        const int32_t c0 = cellOf(std::min(u0, u1), uOrigin), c1 = cellOf(std::max(u0, u1), uOrigin);
        for (int32_t c = c0; c <= c1; ++c) {
            // The part of the edge within this column, cut off at the edge's own ends, then the
            // edge's height at both sides of that part.
            const float lo =
                std::max(std::min(u0, u1), static_cast<float>(uOrigin + static_cast<double>(c) / inverse));
            const float hi = std::min(std::max(u0, u1),
                                      static_cast<float>(uOrigin + static_cast<double>(c + 1) / inverse));
            const float t0 = u1 != u0 ? (lo - u0) / (u1 - u0) : 0.0f,
                        t1 = u1 != u0 ? (hi - u0) / (u1 - u0) : 1.0f;
            const float va = v0 + (v1 - v0) * t0, vb = v0 + (v1 - v0) * t1;
            // A hundredth of a cell, so that rounding at a cell border cannot leave out a cell the
            // edge just reaches.
            const float margin = static_cast<float>(0.01 / inverse);
            const int32_t r0 = cellOf(std::min(va, vb) - margin, vOrigin);
            const int32_t r1 = cellOf(std::max(va, vb) + margin, vOrigin);
            for (int32_t r = r0; r <= r1; ++r) {
                // Both forms come to x cell * side + y cell, since a steep edge has its axes
                // swapped. With side 8, the cell at x 2, y 5 is 21 for either kind; otherwise
                // steep and flat edges would not meet in the same lists.
                const size_t cell = steep ? static_cast<size_t>(r) * side + static_cast<size_t>(c)
                                          : static_cast<size_t>(c) * side + static_cast<size_t>(r);
                // An edge is compared with what earlier edges left in the cell and is added
                // afterwards, so a pair comes up once, on the turn of the later edge, and an edge
                // never meets itself.
                for (int32_t link = cellStart_[cell]; link >= 0;
                     link = cellLinks_[static_cast<size_t>(link)].next) {
                    if (--budget < 0) return false;
                    const int32_t j = cellLinks_[static_cast<size_t>(link)].edge;
                    // Two edges can share several cells; the stamp holds the last edge that j was
                    // compared with, so the pair is tested only once.
                    if (edgeStamp_[static_cast<size_t>(j)] == i) continue;
                    edgeStamp_[static_cast<size_t>(j)] = i;
                    const NativeVector2 c = points[j], d = points[j + 1 == count ? 0 : j + 1];
                    // Boxes apart (or only touching) cannot cross.
                    if (std::max(c.x, d.x) <= std::min(a.x, b.x) ||
                        std::min(c.x, d.x) >= std::max(a.x, b.x) ||
                        std::max(c.y, d.y) <= std::min(a.y, b.y) ||
                        std::min(c.y, d.y) >= std::max(a.y, b.y)) {
                        continue;
                    }
                    if (ProperlyCross(a, b, c, d)) return true;
                }
                cellLinks_.push_back({i, cellStart_[cell]});
                cellStart_[cell] = static_cast<int32_t>(cellLinks_.size() - 1);
                if (--budget < 0) return false;
            }
        }
    }
    return false;
}

void Triangulator::TriangulateOutline(const NativeVector2* points, int32_t count) {
    outline_ = points;
    outlineCount_ = count;
    crossingChecked_ = false;
    abandoned_ = false;
    // Large outlines are checked first: clipping one that crosses itself could take long before it
    // gets stuck.
    if (count > kCrossingCheckFirst) {
        crossingChecked_ = true;
        // Returning here leaves the triangle list empty, as Triangulate cleared it, and an empty
        // result is how the refusal shows.
        if (CrossesItself(points, count)) return;
    }
    nodes_.clear();
    nodes_.reserve(static_cast<size_t>(count) * 3);
    triangles_.reserve(static_cast<size_t>(count));
    // Nodes have no slot until an index is built, so without one both counts stay 0 and the
    // clipping never asks for compacting.
    gridLive_ = gridDead_ = 0;

    // Link the outline in the orientation the clipping expects, whichever way it was given.
    double signedArea = 0.0;
    // Twice the signed area, positive for a counter-clockwise outline with y up. The square (0,0),
    // (1,0), (1,1), (0,1) sums to 2 and keeps its order, while the reverse sums to -2 and is
    // linked backwards. The original indices stay in the nodes, so the output still refers to the
    // caller's order.
    for (int32_t i = 0, j = count - 1; i < count; j = i++) {
        signedArea += (static_cast<double>(points[j].x) - points[i].x) *
                      (static_cast<double>(points[i].y) + points[j].y);
    }
    nodes_.resize(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        const int32_t i = signedArea > 0.0 ? k : count - 1 - k;
        nodes_[static_cast<size_t>(k)] = {
            i, points[i].x, points[i].y, k == 0 ? count - 1 : k - 1, k + 1 == count ? 0 : k + 1, -1};
    }
    int32_t last = count - 1;
    // An outline that repeats its first point at the end would have an edge of no length there.
    // Dropping the repeat can leave two nodes, as for a triangle's worth of input with only two
    // distinct corners, and then there is nothing to clip.
    if (last >= 0 && Equals(last, nodes_[static_cast<size_t>(last)].next)) {
        const int32_t next = nodes_[static_cast<size_t>(last)].next;
        RemoveNode(last);
        last = next;
    }
    if (last < 0 || nodes_[static_cast<size_t>(last)].next == nodes_[static_cast<size_t>(last)].prev) return;

    // Decided once from the input size: 80 points are scanned plainly, 81 use the grid. Rings
    // split off later keep the choice however small they are.
    hashed_ = count > kHashThreshold;
    EarcutLinked(last, 0);
    // Ears clipped before the crossing was found are thrown away, so a refused outline gives no
    // partial cover.
    if (abandoned_) triangles_.clear();
}

// Removes nodes that repeat their successor or lie straight between their neighbours, as (1,0)
// does between (0,0) and (2,0). A negative end means the whole ring. The result is a node still in
// the ring, which callers must use in place of start, since start itself may be gone.
int32_t Triangulator::FilterPoints(int32_t start, int32_t end) {
    if (start < 0) return start;
    if (end < 0) end = start;
    int32_t p = start;
    bool again;
    do {
        again = false;
        const int32_t next = nodes_[static_cast<size_t>(p)].next;
        if (Equals(p, next) || Area(nodes_[static_cast<size_t>(p)].prev, p, next) == 0.0f) {
            RemoveNode(p);
            // A removal gives the previous node a new neighbour, so it may now be straight itself.
            // The walk steps back to it and makes it the new end, so the round finishes only after
            // it has been looked at again.
            p = end = nodes_[static_cast<size_t>(p)].prev;
            if (p == nodes_[static_cast<size_t>(p)].next) break;
            again = true;
        } else {
            p = next;
        }
    } while (again || p != end);
    return end;
}

// Clips the ring until two nodes remain or a full round finds no ear. The pass tells how far the
// remedies have gone: 0 for a fresh ring, 1 after filtering, 2 after mending. Each remedy calls
// this again with the next pass, so a ring that stays stuck ends in SplitEarcut, whose two rings
// start at 0.
void Triangulator::EarcutLinked(int32_t ear, int pass) {
    if (ear < 0 || abandoned_) return;
    if (pass > 0 && !crossingChecked_) {
        // Stuck without ears: a simple outline rarely gets here, one that crosses itself always does,
        // and clipping it on takes time growing steeply with its size for no meaningful cover. Such
        // content is refused (the caller reports it); small outlines are quick either way.
        int32_t size = 0;
        int32_t p = ear;
        do {
            // Counting stops at 65, which is enough to know that the ring is above the limit.
            ++size;
            p = nodes_[static_cast<size_t>(p)].next;
        } while (p != ear && size <= kCrossingCheckSize);
        if (size > kCrossingCheckSize) {
            // The check covers the whole input outline rather than the ring at hand, so its answer
            // holds for all later rings and is needed once at most.
            crossingChecked_ = true;
            if (CrossesItself(outline_, outlineCount_)) {
                abandoned_ = true;
                return;
            }
        }
    }
    // Later passes go on with the same index: filtering and mending only remove nodes, which marks
    // their slots dead. New nodes come from a split alone, and that starts over at pass 0.
    if (pass == 0 && hashed_) IndexCurve(ear);

    int32_t stop = ear;
    while (nodes_[static_cast<size_t>(ear)].prev != nodes_[static_cast<size_t>(ear)].next) {
        const int32_t prev = nodes_[static_cast<size_t>(ear)].prev;
        const int32_t next = nodes_[static_cast<size_t>(ear)].next;
        if (hashed_ ? IsEarHashed(ear) : IsEar(ear)) {
            Emit(prev, ear, next);
            RemoveNode(ear);
            // Compacting once dead slots outnumber live ones copies fewer than two slots per dead
            // one, so its cost is carried by the removals that came before.
            if (gridDead_ > gridLive_) CompactIndex();
            // Moves on past the next node instead of trying it at once, which spreads the cuts
            // around the ring and avoids a fan of slivers from one corner. A full round without a
            // cut from here means that no ear is left.
            ear = nodes_[static_cast<size_t>(next)].next;
            stop = ear;
            continue;
        }
        ear = next;
        if (ear == stop) {
            // No ear left: drop degenerate points, then mend small self-intersections, then split.
            if (pass == 0) {
                EarcutLinked(FilterPoints(ear, -1), 1);
            } else if (pass == 1) {
                EarcutLinked(CureLocalIntersections(FilterPoints(ear, -1)), 2);
            } else {
                SplitEarcut(ear);
            }
            break;
        }
    }
}

inline bool Triangulator::BlocksEar(const EarBox& box, int32_t a, int32_t b, int32_t c, int32_t p) const {
    const Node& P = nodes_[static_cast<size_t>(p)];
    // The box first: most points are far from the ear.
    if (P.x < box.minX || P.x > box.maxX || P.y < box.minY || P.y > box.maxY) return false;
    const Node& A = nodes_[static_cast<size_t>(a)];
    const Node& C = nodes_[static_cast<size_t>(c)];
    // A second visit of a corner, where the outline touches itself, is not inside the ear.
    if ((P.x == A.x && P.y == A.y) || (P.x == C.x && P.y == C.y)) return false;
    // Only reflex or straight nodes can block: if the ring reaches into the ear at all, a corner
    // of that kind lies inside, so convex ones need no attention.
    return InTriangle(a, b, c, p) && Area(P.prev, p, P.next) >= 0.0f;
}

inline Triangulator::EarBox Triangulator::BoxOf(int32_t a, int32_t b, int32_t c) const {
    const Node& A = nodes_[static_cast<size_t>(a)];
    const Node& B = nodes_[static_cast<size_t>(b)];
    const Node& C = nodes_[static_cast<size_t>(c)];
    return {std::min({A.x, B.x, C.x}), std::min({A.y, B.y, C.y}), std::max({A.x, B.x, C.x}),
            std::max({A.y, B.y, C.y})};
}

// Walks from the node after c round to a, so the three corners are never tested against their own
// triangle. In a ring of three the walk is empty and the turn alone decides.
bool Triangulator::IsEar(int32_t ear) const {
    const int32_t a = nodes_[static_cast<size_t>(ear)].prev;
    const int32_t c = nodes_[static_cast<size_t>(ear)].next;
    if (Area(a, ear, c) >= 0.0f) return false;  // reflex
    const EarBox box = BoxOf(a, ear, c);
    for (int32_t p = nodes_[static_cast<size_t>(c)].next; p != a; p = nodes_[static_cast<size_t>(p)].next) {
        if (BlocksEar(box, a, ear, c, p)) return false;
    }
    return true;
}

inline bool Triangulator::BlocksEarInBox(int32_t a, int32_t b, int32_t c, int32_t p) const {
    const Node& P = nodes_[static_cast<size_t>(p)];
    const Node& A = nodes_[static_cast<size_t>(a)];
    const Node& C = nodes_[static_cast<size_t>(c)];
    // The same test as BlocksEar without the box, which the lanes have already checked.
    if ((P.x == A.x && P.y == A.y) || (P.x == C.x && P.y == C.y)) return false;
    return InTriangle(a, b, c, p) && Area(P.prev, p, P.next) >= 0.0f;
}

bool Triangulator::IsEarHashed(int32_t ear) const {
    const Node& B = nodes_[static_cast<size_t>(ear)];
    const int32_t a = B.prev;
    const int32_t c = B.next;
    if (Area(a, ear, c) >= 0.0f) return false;
    // A node outside the index cannot be told apart by its slot, so the ring is scanned instead.
    if (B.slot < 0) return IsEar(ear);

    // The slots of the cells under the ear's box, row by row. A block may run past a row's cells into
    // the next ones: their nodes are outside the box. The ear's slot and its corners' are skipped
    // (other nodes at a corner are told apart by BlocksEarInBox).
    const Node& A = nodes_[static_cast<size_t>(a)];
    const Node& C = nodes_[static_cast<size_t>(c)];
    const EarBox box = {std::min({A.x, B.x, C.x}), std::min({A.y, B.y, C.y}), std::max({A.x, B.x, C.x}),
                        std::max({A.y, B.y, C.y})};
    // The nodes were placed with these same two functions, and both never decrease as the
    // coordinate grows. A node within the box therefore lies in a cell between these bounds,
    // whatever the rounding.
    const int32_t col0 = ColumnOf(box.minX), col1 = ColumnOf(box.maxX);
    const int32_t row0 = RowOf(box.minY), row1 = RowOf(box.maxY);
    const F4 minX = F4{} + box.minX, maxX = F4{} + box.maxX;
    const F4 minY = F4{} + box.minY, maxY = F4{} + box.maxY;
    const I4 aSlot = I4{} + A.slot, bSlot = I4{} + B.slot, cSlot = I4{} + C.slot;
    const float* xs = gridX_.data();
    const float* ys = gridY_.data();
    for (int32_t row = row0; row <= row1; ++row) {
        const int32_t* start =
            gridStart_.data() + static_cast<size_t>(row) * static_cast<size_t>(gridColumns_);
        // The cells of a row lie next to each other, so one run of slots covers all wanted
        // columns. With 10 columns, row 2 and columns 3 to 5, it goes from the start of cell 23 to
        // the start of cell 26; the extra entry at the end of gridStart_ serves the last cell.
        const int32_t end = start[col1 + 1];
        for (int32_t first = start[col0]; first < end; first += 4) {
            F4 x, y;
            std::memcpy(&x, xs + first, sizeof x);
            std::memcpy(&y, ys + first, sizeof y);
            const I4 lanes = I4{0, 1, 2, 3} + first;
            int mask = LaneMask((x >= minX) & (x <= maxX) & (y >= minY) & (y <= maxY) & (lanes != aSlot) &
                                (lanes != bSlot) & (lanes != cSlot));
            // Goes through the set lanes from the lowest: a mask of 6 gives lane 1, then lane 2.
            for (; mask; mask &= mask - 1) {
                const int32_t p =
                    gridNode_[static_cast<size_t>(first + __builtin_ctz(static_cast<unsigned>(mask)))];
                if (BlocksEarInBox(a, ear, c, p)) return false;
            }
        }
    }
    return true;
}

int32_t Triangulator::CureLocalIntersections(int32_t start) {
    if (start < 0) return start;
    int32_t p = start;
    do {
        const int32_t a = nodes_[static_cast<size_t>(p)].prev;
        const int32_t pNext = nodes_[static_cast<size_t>(p)].next;
        const int32_t b = nodes_[static_cast<size_t>(pNext)].next;
        // The edges before and after p-pNext cross, forming a small loop. The triangle a, p, b
        // stands in for it and both inner nodes go, which joins a directly to b. The two inside
        // tests keep that new edge within the ring.
        if (!Equals(a, b) && Intersects(a, p, pNext, b) && LocallyInside(a, b) && LocallyInside(b, a)) {
            Emit(a, p, b);
            RemoveNode(p);
            RemoveNode(pNext);
            // Starting the round again from b lets the walk look at the nodes around the mended
            // place once more.
            p = start = b;
        }
        p = nodes_[static_cast<size_t>(p)].next;
    } while (p != start);
    return FilterPoints(p, -1);
}

// Tries pairs of nodes until one diagonal is valid, then clips the two halves separately. If none
// is valid, the rest of this ring stays uncovered and the triangles found so far are kept.
void Triangulator::SplitEarcut(int32_t start) {
    int32_t a = start;
    do {
        int32_t b = nodes_[static_cast<size_t>(nodes_[static_cast<size_t>(a)].next)].next;
        while (b != nodes_[static_cast<size_t>(a)].prev) {
            if (nodes_[static_cast<size_t>(a)].index != nodes_[static_cast<size_t>(b)].index &&
                IsValidDiagonal(a, b)) {
                int32_t c = SplitPolygon(a, b);
                // Both filters must run before the first half is clipped. Removing a node clears
                // its slot in the present grid, and clipping the first half rebuilds that grid,
                // after which the second half's slots no longer fit until its own index is built.
                a = FilterPoints(a, nodes_[static_cast<size_t>(a)].next);
                c = FilterPoints(c, nodes_[static_cast<size_t>(c)].next);
                EarcutLinked(a, 0);
                EarcutLinked(c, 0);
                return;
            }
            b = nodes_[static_cast<size_t>(b)].next;
        }
        a = nodes_[static_cast<size_t>(a)].next;
    } while (a != start);
}

// A diagonal must not join neighbours or meet an edge, must leave both ends towards the inside and
// have its middle inside; the area test refuses one that is flat against its surroundings at both
// checks.
bool Triangulator::IsValidDiagonal(int32_t a, int32_t b) const {
    const Node& A = nodes_[static_cast<size_t>(a)];
    const Node& B = nodes_[static_cast<size_t>(b)];
    if (nodes_[static_cast<size_t>(A.next)].index == B.index ||
        nodes_[static_cast<size_t>(A.prev)].index == B.index || IntersectsPolygon(a, b)) {
        return false;
    }
    if (LocallyInside(a, b) && LocallyInside(b, a) && MiddleInside(a, b) &&
        (Area(A.prev, a, B.prev) != 0.0f || Area(a, B.prev, b) != 0.0f)) {
        return true;
    }
    // Two nodes at the same place may also be joined, with a diagonal of no length, when both
    // corners are reflex. This parts an outline that touches itself at a point.
    return Equals(a, b) && Area(A.prev, a, A.next) > 0.0f && Area(B.prev, b, B.next) > 0.0f;
}

// Unlike ProperlyCross, this counts touching and overlapping as meeting. For (0,0)-(2,2) and
// (0,2)-(2,0) the signs are -1, 1 and 1, -1, so both pairs differ and the segments cross. A sign
// of 0 means three points in line, and then the box test tells whether the point lies on the
// segment.
bool Triangulator::Intersects(int32_t p1, int32_t q1, int32_t p2, int32_t q2) const {
    auto sign = [](float v) { return (v > 0.0f) - (v < 0.0f); };
    auto onSegment = [&](int32_t p, int32_t q, int32_t r) {
        const Node& P = nodes_[static_cast<size_t>(p)];
        const Node& Q = nodes_[static_cast<size_t>(q)];
        const Node& R = nodes_[static_cast<size_t>(r)];
        return Q.x <= std::max(P.x, R.x) && Q.x >= std::min(P.x, R.x) && Q.y <= std::max(P.y, R.y) &&
               Q.y >= std::min(P.y, R.y);
    };
    const int o1 = sign(Area(p1, q1, p2));
    const int o2 = sign(Area(p1, q1, q2));
    const int o3 = sign(Area(p2, q2, p1));
    const int o4 = sign(Area(p2, q2, q1));
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && onSegment(p1, p2, q1)) return true;
    if (o2 == 0 && onSegment(p1, q2, q1)) return true;
    if (o3 == 0 && onSegment(p2, p1, q2)) return true;
    if (o4 == 0 && onSegment(p2, q1, q2)) return true;
    return false;
}

bool Triangulator::IntersectsPolygon(int32_t a, int32_t b) const {
    const int32_t ai = nodes_[static_cast<size_t>(a)].index;
    const int32_t bi = nodes_[static_cast<size_t>(b)].index;
    int32_t p = a;
    do {
        const int32_t next = nodes_[static_cast<size_t>(p)].next;
        const int32_t pi = nodes_[static_cast<size_t>(p)].index;
        const int32_t ni = nodes_[static_cast<size_t>(next)].index;
        // Edges that end at either point are left out, since they would always touch the diagonal.
        // Comparing input indices rather than node ids leaves out those of split copies too.
        if (pi != ai && ni != ai && pi != bi && ni != bi && Intersects(p, next, a, b)) return true;
        p = next;
    } while (p != a);
    return false;
}

bool Triangulator::LocallyInside(int32_t a, int32_t b) const {
    const Node& A = nodes_[static_cast<size_t>(a)];
    // At a convex corner b must lie between both edges; at a reflex or straight one it is enough
    // not to lie in the wedge outside.
    if (Area(A.prev, a, A.next) < 0.0f) return Area(a, b, A.next) >= 0.0f && Area(a, A.prev, b) >= 0.0f;
    return Area(a, b, A.prev) < 0.0f || Area(a, A.next, b) < 0.0f;
}

bool Triangulator::MiddleInside(int32_t a, int32_t b) const {
    const float px = (nodes_[static_cast<size_t>(a)].x + nodes_[static_cast<size_t>(b)].x) * 0.5f;
    const float py = (nodes_[static_cast<size_t>(a)].y + nodes_[static_cast<size_t>(b)].y) * 0.5f;
    bool inside = false;
    int32_t p = a;
    do {
        const Node& P = nodes_[static_cast<size_t>(p)];
        const Node& N = nodes_[static_cast<size_t>(P.next)];
        // Counts the edges to the right of the middle point, an odd number meaning inside.
        // Treating one end as above and the other as not above counts a corner exactly at that
        // height consistently, and level edges drop out before the division.
        if ((P.y > py) != (N.y > py) && N.y != P.y && px < (N.x - P.x) * (py - P.y) / (N.y - P.y) + P.x) {
            inside = !inside;
        }
        p = P.next;
    } while (p != a);
    return inside;
}

// Joins a and b and gives the other side its own copies of both. For a ring 0 to 5 with a = 0 and
// b = 3, one ring becomes 0, 3, 4, 5 and the other 0, 1, 2, 3 with copied ends. The returned copy
// of b lies in the second ring, while a stays in the first.
int32_t Triangulator::SplitPolygon(int32_t a, int32_t b) {
    const int32_t a2 = NewNode(nodes_[static_cast<size_t>(a)].index, nodes_[static_cast<size_t>(a)].x,
                               nodes_[static_cast<size_t>(a)].y, -1);
    const int32_t b2 = NewNode(nodes_[static_cast<size_t>(b)].index, nodes_[static_cast<size_t>(b)].x,
                               nodes_[static_cast<size_t>(b)].y, -1);
    // Both old neighbours are read before any link changes, as the next lines overwrite them.
    const int32_t an = nodes_[static_cast<size_t>(a)].next;
    const int32_t bp = nodes_[static_cast<size_t>(b)].prev;

    nodes_[static_cast<size_t>(a)].next = b;
    nodes_[static_cast<size_t>(b)].prev = a;
    nodes_[static_cast<size_t>(a2)].next = an;
    nodes_[static_cast<size_t>(an)].prev = a2;
    nodes_[static_cast<size_t>(b2)].next = a2;
    nodes_[static_cast<size_t>(a2)].prev = b2;
    nodes_[static_cast<size_t>(bp)].next = b2;
    nodes_[static_cast<size_t>(b2)].prev = bp;
    return b2;
}

// Clamped before the casts; NaN gives 0.
inline int32_t Triangulator::ColumnOf(float x) const {
    return static_cast<int32_t>(
        std::min(std::max(0.0f, (x - gridMinX_) * gridScaleX_), static_cast<float>(gridColumns_ - 1)));
}

inline int32_t Triangulator::RowOf(float y) const {
    return static_cast<int32_t>(
        std::min(std::max(0.0f, (y - gridMinY_) * gridScaleY_), static_cast<float>(gridRows_ - 1)));
}

void Triangulator::IndexCurve(int32_t start) {
    // The ring's nodes sorted by cell, by counting.
    int32_t count = 0;
    float minX = nodes_[static_cast<size_t>(start)].x, maxX = minX;
    float minY = nodes_[static_cast<size_t>(start)].y, maxY = minY;
    int32_t p = start;
    do {
        const Node& n = nodes_[static_cast<size_t>(p)];
        ++count;
        minX = std::min(minX, n.x);
        maxX = std::max(maxX, n.x);
        minY = std::min(minY, n.y);
        maxY = std::max(maxY, n.y);
        p = n.next;
    } while (p != start);
    // Cells about square, in double and range-checked: an extent may be 0, tiny or beyond a float.
    const double width = static_cast<double>(maxX) - minX, height = static_cast<double>(maxY) - minY;
    const double wanted = kGridDensity * count;
    double columns = 1.0, rows = 1.0;
    if (width > 0.0 && height > 0.0) {
        // For 400 nodes over an extent of 40 by 10 this gives sqrt(400 * 4) = 40 columns and
        // sqrt(400 / 4) = 10 rows, so about one node per cell.
        columns = std::sqrt(wanted * width / height);
        rows = std::sqrt(wanted * height / width);
    } else if (width > 0.0) {
        columns = wanted;
    } else if (height > 0.0) {
        rows = wanted;
    }
    auto side = [](double v) {
        return v >= kMaxGridSide ? kMaxGridSide : (v >= 1.0 ? static_cast<int32_t>(v) : 1);
    };
    gridColumns_ = side(columns);
    gridRows_ = side(rows);
    auto scale = [](int32_t side, double extent) {
        // Cells per unit of length. A scale of 0 stands for an axis that cannot be divided, having
        // no extent or one too small for a float scale; all nodes then fall into cell 0 and the
        // axis is cut to one cell below.
        const double s = extent > 0.0 ? side / extent : 0.0;
        return s <= std::numeric_limits<float>::max() ? static_cast<float>(s) : 0.0f;
    };
    gridScaleX_ = scale(gridColumns_, width);
    gridScaleY_ = scale(gridRows_, height);
    if (gridScaleX_ == 0.0f) gridColumns_ = 1;
    if (gridScaleY_ == 0.0f) gridRows_ = 1;
    gridMinX_ = minX;
    gridMinY_ = minY;
    const size_t cells = static_cast<size_t>(gridColumns_) * static_cast<size_t>(gridRows_);
    gridStart_.assign(cells + 1, 0);
    gridCell_.resize(static_cast<size_t>(count));
    int32_t* cellOf = gridCell_.data();
    int32_t* counts = gridStart_.data();
    int32_t k = 0;
    do {
        const Node& n = nodes_[static_cast<size_t>(p)];
        const int32_t cell = RowOf(n.y) * gridColumns_ + ColumnOf(n.x);
        // The cell is kept by position in the walk, so the placing walk must visit the nodes in
        // this same order.
        cellOf[k++] = cell;
        ++counts[cell];
        p = n.next;
    } while (p != start);
    // Counts to starts: each cell's start is the sum of the counts before it.
    int32_t sum = 0;
    // Counts 2, 0, 3 and the spare 0 become the starts 0, 2, 2, 5, the last being the end of the
    // final cell.
    for (size_t i = 0; i <= cells; ++i) {
        const int32_t n = counts[i];
        counts[i] = sum;
        sum += n;
    }
    const size_t slots = static_cast<size_t>(count) + kGridPad;
    gridX_.resize(slots);
    gridY_.resize(slots);
    gridNode_.resize(slots);
    // Placed with a running start per cell, then the starts moved back.
    k = 0;
    p = start;
    do {
        Node& n = nodes_[static_cast<size_t>(p)];
        const int32_t slot = counts[cellOf[k++]]++;
        n.slot = slot;
        gridX_[static_cast<size_t>(slot)] = n.x;
        gridY_[static_cast<size_t>(slot)] = n.y;
        gridNode_[static_cast<size_t>(slot)] = p;
        p = n.next;
    } while (p != start);
    // Placing has moved each start up to its cell's end, which is the next cell's start: 2, 2, 5,
    // 5 shifts back to 0, 2, 2, 5. It runs from the top so that no value is overwritten before it
    // is used.
    for (size_t i = cells; i > 0; --i) counts[i] = counts[i - 1];
    counts[0] = 0;
    for (size_t i = static_cast<size_t>(count); i < slots; ++i) {
        gridX_[i] = gridY_[i] = std::numeric_limits<float>::quiet_NaN();
        gridNode_[i] = -1;
    }
    gridLive_ = count;
    gridDead_ = 0;
}

// Closes the gaps in place, keeping the order of the cells. For slots holding nodes 7, -1, 9 the
// live counts are 0, 1, 1, 2, so a cell that started at slot 2 now starts at 1.
void Triangulator::CompactIndex() {
    // Every slot is copied and only live ones advance; a cell's new start is the number of live slots
    // before its old one.
    const int32_t slots = gridLive_ + gridDead_;
    gridCell_.resize(static_cast<size_t>(slots) + 1);
    int32_t* liveBefore = gridCell_.data();
    int32_t to = 0;
    for (int32_t from = 0; from < slots; ++from) {
        const int32_t node = gridNode_[static_cast<size_t>(from)];
        liveBefore[from] = to;
        gridX_[static_cast<size_t>(to)] = gridX_[static_cast<size_t>(from)];
        gridY_[static_cast<size_t>(to)] = gridY_[static_cast<size_t>(from)];
        gridNode_[static_cast<size_t>(to)] = node;
        to += node >= 0;
    }
    liveBefore[slots] = to;
    for (int32_t& start : gridStart_) start = liveBefore[start];
    // Nodes must learn their new slots, or a later removal would clear another node's entry.
    for (int32_t slot = 0; slot < to; ++slot) {
        nodes_[static_cast<size_t>(gridNode_[static_cast<size_t>(slot)])].slot = slot;
    }
    // The sentinels move up behind the last live slot, where old entries would otherwise still be
    // read by a block that runs past the end.
    for (size_t i = static_cast<size_t>(to); i < static_cast<size_t>(to) + kGridPad; ++i) {
        gridX_[i] = gridY_[i] = std::numeric_limits<float>::quiet_NaN();
        gridNode_[i] = -1;
    }
    gridDead_ = 0;
}

// ---- Point set -------------------------------------------------------------------------------------

void Triangulator::TriangulateCloud(const NativeVector2* points, int32_t count) {
    // Sorting by x, then y, puts each new point outside the hull of those before it, which the
    // sweep depends on. The index breaks ties, so among equal points the lowest index is the one
    // kept.
    order_.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) order_[static_cast<size_t>(i)] = i;
    std::sort(order_.begin(), order_.end(), [points](int32_t a, int32_t b) {
        if (points[a].x != points[b].x) return points[a].x < points[b].x;
        if (points[a].y != points[b].y) return points[a].y < points[b].y;
        return a < b;
    });
    // Repeated points: keep the first of each.
    order_.erase(std::unique(order_.begin(), order_.end(),
                             [points](int32_t a, int32_t b) {
                                 return points[a].x == points[b].x && points[a].y == points[b].y;
                             }),
                 order_.end());
    const int32_t n = static_cast<int32_t>(order_.size());
    if (n < 3) return;

    auto orient = [points](int32_t a, int32_t b, int32_t c) {
        return (static_cast<double>(points[b].x) - points[a].x) *
                   (static_cast<double>(points[c].y) - points[a].y) -
               (static_cast<double>(points[b].y) - points[a].y) *
                   (static_cast<double>(points[c].x) - points[a].x);
    };
    auto at = [this](int32_t k) { return order_[static_cast<size_t>(k)]; };

    // The first point off the line of the first two; everything before it is collinear.
    int32_t k = 2;
    while (k < n && orient(at(0), at(1), at(k)) == 0.0) ++k;
    if (k == n) return;  // all on one line: nothing to cover

    // Indexed by input point rather than sorted position, hence the size of the full input.
    hullNext_.assign(static_cast<size_t>(count), -1);
    hullPrev_.assign(static_cast<size_t>(count), -1);
    auto link = [this](int32_t a, int32_t b) {
        hullNext_[static_cast<size_t>(a)] = b;
        hullPrev_[static_cast<size_t>(b)] = a;
    };
    triangles_.reserve(static_cast<size_t>(2 * n));

    // Counter-clockwise hull of the starting fan.
    const int32_t apex = at(k);
    // The k points on the line and the apex give k - 1 triangles. The side the apex is on decides
    // whether the line is linked forwards or backwards, so that both hull and triangles run
    // counter-clockwise.
    if (orient(at(0), at(1), apex) > 0.0) {
        for (int32_t j = 0; j + 1 < k; ++j) {
            triangles_.push_back({at(j), at(j + 1), apex});
            link(at(j), at(j + 1));
        }
        link(at(k - 1), apex);
        link(apex, at(0));
    } else {
        for (int32_t j = 0; j + 1 < k; ++j) {
            triangles_.push_back({at(j), apex, at(j + 1)});
            link(at(j + 1), at(j));
        }
        link(at(0), apex);
        link(apex, at(k - 1));
    }

    // Each further point lies right of everything so far: join it to the hull edges it sees.
    int32_t last = apex;
    for (int32_t i = k + 1; i < n; ++i) {
        const int32_t p = at(i);
        int32_t upper = last;
        // A negative turn means that p is on the outer side of the edge and sees it. An edge
        // exactly in line with p is left alone, as it would add a flat triangle.
        while (orient(upper, hullNext_[static_cast<size_t>(upper)], p) < 0.0) {
            const int32_t next = hullNext_[static_cast<size_t>(upper)];
            triangles_.push_back({upper, p, next});
            upper = next;
        }
        int32_t lower = last;
        // Starts from last again and reads the old links, so the new ones may be set only after
        // both walks. Points between lower and upper simply drop off the hull. For the unit
        // square, the start leaves the hull (0,0), (1,0), (0,1); then (1,1) sees only the slanted
        // edge and adds one triangle.
        while (orient(hullPrev_[static_cast<size_t>(lower)], lower, p) < 0.0) {
            const int32_t prev = hullPrev_[static_cast<size_t>(lower)];
            triangles_.push_back({prev, p, lower});
            lower = prev;
        }
        link(lower, p);
        link(p, upper);
        last = p;
    }
}

}  // namespace nativeimpl
