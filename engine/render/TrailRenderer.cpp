/*
 * Lays points behind a moving object and turns them into a two-sided strip of triangles.
 * LateUpdate is where points are added and expired ones removed; DrawnPoints then derives the
 * current list, head first, and BuildVertices, bounds and hasContent each start from it.
 * CollectDraws splits the built vertices into streams for the draw list. The const queries share
 * the scratch list `drawn_`, so each call overwrites what the one before left there.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

// An index outside the laid points gives the zero vector.
Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return points_[static_cast<size_t>(index)].position;
}

// Points are stored by birth, so the expired ones form a run at the front and go in one erase. A
// point exactly `time_` old is gone, and with a time of 0 none survives.
void TrailRenderer::DropExpired(double now) {
    size_t gone = 0;
    while (gone < points_.size() && !(now - points_[gone].birth < time_)) ++gone;
    if (gone > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(gone));
}

// Expiry runs before the emitting test, so a trail that is switched off still shrinks.
void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    DropExpired(now);
    if (!emitting_) return;
    const Vector3 p = transform().position();
    // With no points left, at the start, after Clear or once all have expired, the next one is
    // laid without a distance test.
    if (!points_.empty()) {
        const float d = Vector3::Distance(p, points_.back().position);
        // A point that has not moved is never laid twice, whatever the minimum distance.
        if (!(d > 0.0f) || d < minVertexDistance_) return;
    }
    // Makes room for the point about to be added: at 1000 stored points one is erased, and the
    // push brings the count back to 1000.
    if (points_.size() >= static_cast<size_t>(kMaxPoints))
        points_.erase(points_.begin(), points_.begin() + (points_.size() - kMaxPoints + 1));
    points_.push_back({p, now});
}

// Ages are tested again here, as this const method cannot erase and time may have passed since the
// last LateUpdate.
void TrailRenderer::DrawnPoints(std::vector<Point>& out) const {
    out.clear();
    const double now = Time::timeAsDouble();
    if (emitting_) {
        const Vector3 head = transform().position();
        if (points_.empty() || Vector3::Distance(head, points_.back().position) > 1e-6f)
            out.push_back({head, now});
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (now - it->birth < time_) out.push_back(*it);
}

void TrailRenderer::BuildVertices(std::vector<Vertex>& out) const {
    out.clear();
    DrawnPoints(drawn_);
    const size_t n = drawn_.size();
    if (n < 2) return;
    const double now = Time::timeAsDouble();
    float total = 0.0f;
    // The full length is needed up front, since each vertex carries its fraction of it.
    for (size_t i = 1; i < n; ++i) total += Vector3::Distance(drawn_[i - 1].position, drawn_[i].position);
    out.reserve(n * 2);
    // Used as long as no point has given a usable direction.
    Vector2 normal(0.0f, 1.0f);
    float along = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = drawn_[i].position;
        if (i > 0) along += Vector3::Distance(drawn_[i - 1].position, p);
        // The direction towards the head, from the neighbours on either side.
        const Vector3 ahead = i > 0 ? drawn_[i - 1].position : p;
        const Vector3 behind = i + 1 < n ? drawn_[i + 1].position : p;
        // Only x and y count, as the ribbon lies in the XY plane. A path heading along (1, 0) gets
        // the normal (0, 1), its left side.
        const Vector2 t(ahead.x - behind.x, ahead.y - behind.y);
        const float len = t.magnitude();
        // Where the path folds back on itself the side of the point before holds.
        if (len > 1e-6f) normal = Vector2(-t.y / len, t.x / len);
        const float age =
            time_ > 0.0f ? Mathf::Clamp01(static_cast<float>((now - drawn_[i].birth) / time_)) : 1.0f;
        // With the default widths 1 and 0, a point halfway through its life is 0.5 wide, so each
        // side lies 0.25 from the path.
        const float half = (startWidth_ + (endWidth_ - startWidth_) * age) * widthMultiplier_ * 0.5f;
        const Color c = Color::Lerp(startColor_, endColor_, age);
        const float fraction = total > 0.0f ? along / total : 0.0f;
        const float u = textureMode_ == TrailTextureMode::Tile ? along : fraction;
        const Vector3 side(normal.x * half, normal.y * half, 0.0f);
        out.push_back({p + side, Vector4(u, 0.0f, fraction, age), c});
        out.push_back({p - side, Vector4(u, 1.0f, fraction, age), c});
    }
}

// With nothing to draw the box is a point at the object. Otherwise the points' box grows by half
// the larger width; absolute values keep a negative width from shrinking it, and z needs no margin
// because the sides are offset in x and y alone.
Bounds TrailRenderer::bounds() const {
    DrawnPoints(drawn_);
    if (drawn_.empty()) return Bounds(transform().position(), Vector3::zero());
    Vector3 mn = drawn_[0].position, mx = mn;
    for (const Point& p : drawn_) {
        mn = {std::min(mn.x, p.position.x), std::min(mn.y, p.position.y), std::min(mn.z, p.position.z)};
        mx = {std::max(mx.x, p.position.x), std::max(mx.y, p.position.y), std::max(mx.z, p.position.z)};
    }
    const float pad =
        std::max(std::fabs(startWidth_), std::fabs(endWidth_)) * std::fabs(widthMultiplier_) * 0.5f;
    Bounds b;
    b.SetMinMax(mn - Vector3(pad, pad, 0.0f), mx + Vector3(pad, pad, 0.0f));
    return b;
}

// Two points make the first segment, the same limit BuildVertices applies.
bool TrailRenderer::hasContent() const {
    DrawnPoints(drawn_);
    return drawn_.size() >= 2;
}

void TrailRenderer::CollectDraws(DrawList& list, int hierarchyOrder) {
    BuildVertices(vertices_);
    if (vertices_.size() < 4) return;
    positions_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    for (const Vertex& v : vertices_) {
        positions_.push_back(v.position);
        uvs_.push_back(v.uv);
        colors_.push_back(v.color);
    }
    const uint32_t points = static_cast<uint32_t>(vertices_.size() / 2);
    for (uint32_t i = 0; i + 1 < points; ++i) {
        // Point i owns vertices 2i and 2i + 1. The first segment gives triangles 0, 1, 2 and 1, 3,
        // 2, which wind the same way.
        const uint32_t a = 2 * i;
        for (uint32_t k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) indices_.push_back(k);
    }
    // An empty material slot draws in the stand-in colour, as meshes do.
    Material* m = MaterialFor(0);
    if (!m) m = RenderPipeline::errorMaterial().get();
    list.AddTriangles(positions_, uvs_, colors_, indices_, *m, nullptr, sortingOrder(), hierarchyOrder);
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    type.Field("time", &TrailRenderer::time_);
    type.Field("startWidth", &TrailRenderer::startWidth_);
    type.Field("endWidth", &TrailRenderer::endWidth_);
    type.Field("widthMultiplier", &TrailRenderer::widthMultiplier_);
    type.Field("startColor", &TrailRenderer::startColor_);
    type.Field("endColor", &TrailRenderer::endColor_);
    type.Field("minVertexDistance", &TrailRenderer::minVertexDistance_);
    type.Field("emitting", &TrailRenderer::emitting_);
    type.Field("textureMode", &TrailRenderer::textureMode_);
}

ENGINE_REGISTER_ENUM(TrailTextureMode, {{"Stretch", 0}, {"Tile", 1}});

ENGINE_REGISTER(TrailRenderer, Renderer) {
    TrailRenderer::Describe(type);
}

}  // namespace engine
