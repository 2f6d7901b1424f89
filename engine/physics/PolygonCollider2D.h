#pragma once
// Outlines of any shape, each a closed path; concave paths are cut into convex pieces.
// Paths are separate solids (a path inside another does not cut a hole).

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    // Throws IndexOutOfRangeException for a path that does not exist.
    const std::vector<Vector2>& GetPath(int index) const;
    // Grows the path list when `index` is past its end.
    void SetPath(int index, std::vector<Vector2> points);
    // Path 0.
    const std::vector<Vector2>& points() const;
    void SetPoints(std::vector<Vector2> points);
    int GetTotalPointCount() const;
    // The convex pieces the paths were cut into, in the collider's own plane.
    const std::vector<std::vector<Vector2>>& convexPieces() const;

    static void Describe(TypeBuilder<PolygonCollider2D>& type);

protected:
    void BuildShapes(ShapeSink& sink) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
    mutable std::vector<std::vector<Vector2>> pieces_;
    mutable std::vector<std::vector<Vector2>> piecesOf_;  // the paths the pieces were cut from
    mutable bool piecesValid_ = false;
};

}  // namespace engine
