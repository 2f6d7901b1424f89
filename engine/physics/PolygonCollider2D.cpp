/*
 * Stores a list of outlines and turns them into convex polygons for the collider's shapes. Setters
 * change paths_ and then call Refresh; convexPieces cuts the outlines on demand and caches the
 * result, which BuildShapes hands to the sink piece by piece. References given out point into the
 * object's own vectors, so a later change of the paths can invalidate them.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/b2_common.h>
#include <box2d/b2_settings.h>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/reflect/Registry.h"

namespace engine {

ENGINE_REGISTER(PolygonCollider2D, Collider2D) {
    PolygonCollider2D::Describe(type);
}

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& type) {
    type.Field("paths", &PolygonCollider2D::paths_);
}

PolygonCollider2D::PolygonCollider2D() {
    paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(static_cast<size_t>(count < 0 ? 0 : count));
    Refresh();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) throw IndexOutOfRangeException("Path index out of range");
    return paths_[static_cast<size_t>(index)];
}

// An index past the end leaves empty paths between: index 3 on a collider with one path makes
// four, with 1 and 2 empty. The points come by value, so a path of this same collider can be
// passed although the resize may move the list.
void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) throw IndexOutOfRangeException("Path index out of range");
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    Refresh();
}

const std::vector<Vector2>& PolygonCollider2D::points() const {
    static const std::vector<Vector2> none;
    return paths_.empty() ? none : paths_.front();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    SetPath(0, std::move(points));
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t n = 0;
    for (const auto& p : paths_) n += p.size();
    return static_cast<int>(n);
}

const std::vector<std::vector<Vector2>>& PolygonCollider2D::convexPieces() const {
    // Comparing the paths themselves means no setter has to mark the cache stale.
    if (piecesValid_ && piecesOf_ == paths_) return pieces_;
    pieces_.clear();
    for (size_t i = 0; i < paths_.size(); ++i) {
        // Pieces cut before a failure stay in pieces_; an empty path counts as success and adds
        // nothing.
        if (!PolygonDecomposition::Decompose(paths_[i], b2_maxPolygonVertices, b2_linearSlop, pieces_)) {
            Log::Warning(
                "PolygonCollider2D on '{}': path {} crosses itself or has no area; part of it is left out",
                gameObject().name(), i);
        }
    }
    piecesOf_ = paths_;
    piecesValid_ = true;
    return pieces_;
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
    for (const auto& piece : convexPieces()) sink.ConvexPolygon(piece);
}

}  // namespace engine
