// Triangulation of a closed outline (ear clipping with a bucket grid of its nodes, so large outlines stay
// fast) or of a loose point set (a sweep that covers the points' convex hull).
//
// The result lives in the triangulator until the next call.
#pragma once

#include <cstdint>
#include <vector>

#include "FastMath.h"
#include "native_impl.h"

namespace nativeimpl {

class Triangulator {
public:
    NativeBuffer* Triangulate(const NativeVector2* points, int32_t count, bool constrained);

private:
    struct Node {
        int32_t index;  // into the caller's points
        float x;
        float y;
        int32_t prev;
        int32_t next;
        int32_t slot;  // in the bucket grid, -1 when not in it
    };

    // Outline (ear clipping)
    void TriangulateOutline(const NativeVector2* points, int32_t count);
    // Whether two edges of the outline cross (touching does not count), looked for on a grid of edges
    // within a bounded amount of work; false when that work ran out.
    bool CrossesItself(const NativeVector2* points, int32_t count);
    int32_t NewNode(int32_t index, float x, float y, int32_t last);
    void RemoveNode(int32_t p);
    bool Equals(int32_t a, int32_t b) const;
    float Area(int32_t p, int32_t q, int32_t r) const;
    int32_t FilterPoints(int32_t start, int32_t end);
    void EarcutLinked(int32_t ear, int pass);
    struct EarBox {
        float minX, minY, maxX, maxY;
    };
    EarBox BoxOf(int32_t a, int32_t b, int32_t c) const;
    // Whether point p keeps a-b-c (whose box is given) from being an ear: inside it, not at a corner
    // it merely touches, and reflex.
    bool BlocksEar(const EarBox& box, int32_t a, int32_t b, int32_t c, int32_t p) const;
    bool IsEar(int32_t ear) const;
    bool IsEarHashed(int32_t ear) const;
    // Whether a node found in the ear's box keeps it from being an ear.
    bool BlocksEarInBox(int32_t a, int32_t b, int32_t c, int32_t p) const;
    int32_t CureLocalIntersections(int32_t start);
    void SplitEarcut(int32_t start);
    bool IsValidDiagonal(int32_t a, int32_t b) const;
    bool Intersects(int32_t p1, int32_t q1, int32_t p2, int32_t q2) const;
    bool IntersectsPolygon(int32_t a, int32_t b) const;
    bool LocallyInside(int32_t a, int32_t b) const;
    bool MiddleInside(int32_t a, int32_t b) const;
    int32_t SplitPolygon(int32_t a, int32_t b);
    void IndexCurve(int32_t start);
    // Drops the slots of removed nodes once they outnumber the live ones.
    void CompactIndex();
    int32_t ColumnOf(float x) const;
    int32_t RowOf(float y) const;
    bool InTriangle(int32_t a, int32_t b, int32_t c, int32_t p) const;
    void Emit(int32_t a, int32_t b, int32_t c);

    // Point set (sweep)
    void TriangulateCloud(const NativeVector2* points, int32_t count);

    std::vector<Node> nodes_;
    bool hashed_ = false;  // whether rings are clipped with a bucket grid

    // The bucket grid of the ring being clipped: its nodes sorted by cell (rows of cells one after
    // another), one array per field, so an ear test scans the slots of the cells its box covers, row by
    // row, a block of lanes at a time. Sentinel slots at the end keep every block in the arrays; a
    // removed node keeps its slot with x = NaN, which no box holds.
    int32_t gridColumns_ = 1;
    int32_t gridRows_ = 1;
    float gridMinX_ = 0.0f;
    float gridMinY_ = 0.0f;
    float gridScaleX_ = 0.0f;  // cells per unit
    float gridScaleY_ = 0.0f;
    std::vector<int32_t> gridStart_;  // first slot of each cell, and the end
    std::vector<float> gridX_;
    std::vector<float> gridY_;
    std::vector<int32_t> gridNode_;
    std::vector<int32_t> gridCell_;  // scratch: the cell of each ring node
    int32_t gridLive_ = 0;
    int32_t gridDead_ = 0;

    struct CellLink {
        int32_t edge;
        int32_t next;
    };
    const NativeVector2* outline_ = nullptr;
    int32_t outlineCount_ = 0;
    bool crossingChecked_ = false;
    bool abandoned_ = false;
    std::vector<int32_t> cellStart_;
    std::vector<CellLink> cellLinks_;
    std::vector<int32_t> edgeStamp_;

    std::vector<int32_t> order_;
    std::vector<int32_t> hullNext_;
    std::vector<int32_t> hullPrev_;

    std::vector<Triangle> triangles_;
    NativeBuffer buffer_ = {};
};

}  // namespace nativeimpl
