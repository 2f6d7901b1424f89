// The physics world's queries: overlaps of a shape or a point, and rays.

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

using physics_internal::CastLength;
using physics_internal::CopySorted;
using physics_internal::InMask;

// Sorts all the hits in place before copying what fits, so a short buffer keeps the nearest ones.
// A hit at 2.5 on a cast of length 10 gets the fraction 0.25; a cast of length 0 gives 0 instead
// of dividing by it. The tie-break reads the collider, so it must be set in each hit.
int physics_internal::CopySorted(std::vector<RaycastHit2D>& hits, float length,
                                 std::span<RaycastHit2D> results) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->instanceId() < b.collider->instanceId();
    });
    size_t n = std::min(hits.size(), results.size());
    for (size_t i = 0; i < n; ++i) {
        results[i] = hits[i];
        results[i].fraction = length > 0.0f ? hits[i].distance / length : 0.0f;
    }
    return static_cast<int>(n);
}

// A collider carrying this query's mark is already in `hits_`, at `queryIndex_`, so no set has to
// be searched or cleared between queries. Shapes hit at 3 and then at 2 leave one entry, at 2. The
// index holds only until `hits_` is sorted or cleared, so all recording comes before CopySorted.
void PhysicsWorld2D::RecordHit(const RaycastHit2D& hit, uint32_t mark) {
    // One hit per collider: the nearest of its shapes.
    Collider2D* c = hit.collider;
    if (c->queryMark_ != mark) {
        c->queryMark_ = mark;
        c->queryIndex_ = static_cast<int>(hits_.size());
        hits_.push_back(hit);
    } else if (hit.distance < hits_[static_cast<size_t>(c->queryIndex_)].distance) {
        hits_[static_cast<size_t>(c->queryIndex_)] = hit;
    }
}

namespace {

// Distance from a point to a convex polygon's core outline (0 inside), in the polygon's frame.
float CoreDistance(const b2PolygonShape& poly, b2Vec2 p) {
    // A point is inside a convex polygon when it lies in front of none of its faces.
    bool inside = true;
    for (int i = 0; i < poly.m_count; ++i)
        if (b2Dot(poly.m_normals[i], p - poly.m_vertices[i]) > 0.0f) inside = false;
    if (inside) return 0.0f;
    float best = b2_maxFloat;
    for (int i = 0; i < poly.m_count; ++i) {
        const b2Vec2 a = poly.m_vertices[i];
        const b2Vec2 e = poly.m_vertices[(i + 1) % poly.m_count] - a;
        const float len2 = b2Dot(e, e);
        // The clamp keeps the nearest point on the edge itself. For the square from (0, 0) to (1,
        // 1) and the point (4, 5), the nearest point is the corner (1, 1), at distance 5. An edge
        // of no length counts as its start point.
        const float t = len2 > 0.0f ? b2Clamp(b2Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, (p - (a + t * e)).Length());
    }
    return best;
}

// b2TestOverlap's answer (the core distance less both skins, against 10 epsilon) without its
// general distance routine for circles, the shapes most queries meet: a long thin box swept over
// a crowd of round entities would otherwise spend most of its time there.
bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    // Only a circle as `b` takes the short way; other combinations go to b2TestOverlap below.
    if (b.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(b);
        const b2Vec2 centre = b2Mul(xfB, circle.m_p);
        if (a.GetType() == b2Shape::e_circle) {
            const auto& other = static_cast<const b2CircleShape&>(a);
            const float d = (centre - b2Mul(xfA, other.m_p)).Length();
            // Radii 1 and 0.5 with centres 1.4 apart give -0.1, an overlap.
            return d - other.m_radius - circle.m_radius < 10.0f * b2_epsilon;
        }
        if (a.GetType() == b2Shape::e_polygon) {
            const auto& poly = static_cast<const b2PolygonShape&>(a);
            // Moves the one centre into the polygon's frame, which saves transforming all its
            // vertices and normals.
            const float d = CoreDistance(poly, b2MulT(xfA, centre));
            return d - poly.m_radius - circle.m_radius < 10.0f * b2_epsilon;
        }
    }
    return b2TestOverlap(&a, 0, &b, 0, xfA, xfB);
}

}  // namespace

// Lets Box2D's tree propose fixtures near the shape's bounding box, then tests each one exactly.
// Transforms are synced even when the buffer is empty.
int PhysicsWorld2D::OverlapShape(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> results,
                                 int layerMask) {
    SyncTransforms(false);
    // The callback writes an entry before it compares the count with the size, so it needs room
    // for at least one.
    if (results.empty()) return 0;
    struct Callback : b2QueryCallback {
        const b2Shape* shape;
        b2Transform xf;
        int mask;
        uint32_t mark;
        std::span<Collider2D*> out;
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // The cheap tests come first. A collider is marked only after one of its shapes
            // overlaps, so a miss by one shape leaves the others to be tried.
            if (!c || c->queryMark_ == mark || !InMask(c, mask)) return true;
            if (!ShapesOverlap(*shape, xf, *f->GetShape(), f->GetBody()->GetTransform())) return true;
            c->queryMark_ = mark;
            out[static_cast<size_t>(count++)] = c;
            // Returning false ends Box2D's query once the buffer is full, so which colliders are
            // reported then depends on the tree's order.
            return static_cast<size_t>(count) < out.size();
        }
    } cb;
    cb.shape = &shape;
    cb.xf = xf;
    cb.mask = layerMask;
    cb.mark = NextQueryMark();
    cb.out = results;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    world_.QueryAABB(&cb, box);
    return cb.count;
}

// Calls `visit` for each fixture in the mask that contains the point, until it returns false. A
// collider with several shapes there is visited several times, so callers remove the duplicates.
// `visit` is held by pointer, which is enough because the query finishes within this call.
template <class Visit>
void PhysicsWorld2D::QueryPoint(Vector2 point, int layerMask, Visit&& visit) {
    struct Callback : b2QueryCallback {
        b2Vec2 p;
        int mask;
        std::remove_reference_t<Visit>* visit;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !InMask(c, mask) || !f->TestPoint(p)) return true;
            return (*visit)(c);
        }
    } cb;
    cb.p.Set(point.x, point.y);
    cb.mask = layerMask;
    cb.visit = &visit;
    b2AABB box;
    // The tree is searched with a box, so the point gets a tiny one; TestPoint makes the exact
    // decision.
    box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
    world_.QueryAABB(&cb, box);
}

int PhysicsWorld2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    SyncTransforms(false);
    if (results.empty()) return 0;
    const uint32_t mark = NextQueryMark();
    size_t count = 0;
    QueryPoint(point, layerMask, [&](Collider2D* c) {
        if (c->queryMark_ == mark) return true;  // another of its shapes was reported
        c->queryMark_ = mark;
        results[count++] = c;
        return count < results.size();
    });
    return static_cast<int>(count);
}

// Works in two stages: colliders that contain the origin are recorded at distance 0, then Box2D
// casts the ray for the rest. The first stage is needed because Box2D does not report a circle or
// polygon that the ray starts inside.
int PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                            std::span<RaycastHit2D> results, bool nearestOnly) {
    SyncTransforms(false);
    if (results.empty()) return 0;
    hits_.clear();
    Vector2 d = direction.normalized();
    float L = CastLength(d, distance);
    uint32_t mark = NextQueryMark();
    // Colliders holding the origin are hit at once, facing back along the ray.
    QueryPoint(origin, layerMask, [&](Collider2D* c) {
        RaycastHit2D hit;
        hit.centroid = hit.point = origin;
        hit.normal = -d;
        hit.collider = c;
        RecordHit(hit, mark);
        return true;
    });

    // Box2D's ray must have a length, and a nearest-only cast that already has a hit at distance 0
    // cannot find a nearer one.
    if (L > 0.0f && !(nearestOnly && !hits_.empty())) {
        struct Ray : b2RayCastCallback {
            PhysicsWorld2D* world;
            float L;
            int mask;
            uint32_t mark;
            bool nearestOnly;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                                float fraction) override {
                Collider2D* c = ColliderOf(f);
                // -1 tells Box2D to ignore this fixture and go on with the ray unchanged.
                if (!c || !physics_internal::InMask(c, mask)) return -1.0f;
                RaycastHit2D hit;
                hit.centroid = hit.point = {point.x, point.y};
                hit.normal = {normal.x, normal.y};
                hit.distance = fraction * L;
                hit.collider = c;
                world->RecordHit(hit, mark);
                // Box2D reports fixtures in no order of distance. Returning the fraction shortens
                // the ray to this hit, so later reports can only be as near or nearer; returning 1
                // keeps the full length to collect all hits.
                return nearestOnly ? fraction : 1.0f;
            }
        } ray;
        ray.world = this;
        ray.L = L;
        ray.mask = layerMask;
        ray.mark = mark;
        ray.nearestOnly = nearestOnly;
        Vector2 end = origin + d * L;
        world_.RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    }
    return CopySorted(hits_, L, results);
}

}  // namespace engine
