// Triangulation of a closed outline (ear clipping with a z-order index, so large outlines stay fast)
// or of a loose point set (a sweep that covers the points' convex hull).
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
        int32_t prevZ;
        int32_t nextZ;
        uint32_t z;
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
    int32_t CureLocalIntersections(int32_t start);
    void SplitEarcut(int32_t start);
    bool IsValidDiagonal(int32_t a, int32_t b) const;
    bool Intersects(int32_t p1, int32_t q1, int32_t p2, int32_t q2) const;
    bool IntersectsPolygon(int32_t a, int32_t b) const;
    bool LocallyInside(int32_t a, int32_t b) const;
    bool MiddleInside(int32_t a, int32_t b) const;
    int32_t SplitPolygon(int32_t a, int32_t b);
    void IndexCurve(int32_t start);
    uint32_t ZOrder(float x, float y) const;
    bool InTriangle(int32_t a, int32_t b, int32_t c, int32_t p) const;
    void Emit(int32_t a, int32_t b, int32_t c);

    // Point set (sweep)
    void TriangulateCloud(const NativeVector2* points, int32_t count);

    std::vector<Node> nodes_;
    float minX_ = 0.0f;
    float minY_ = 0.0f;
    float inverseSize_ = 0.0f;  // 0: no z-order index

    struct ZKey {
        uint32_t z;
        int32_t node;
    };
    std::vector<ZKey> zKeys_;
    std::vector<ZKey> zScratch_;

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
