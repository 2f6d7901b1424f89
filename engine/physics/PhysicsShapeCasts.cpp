// The physics world's shape casts: a circle swept along a line against circles and convex
// polygons.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

using physics_internal::CastLength;
using physics_internal::CopySorted;
using physics_internal::InMask;

namespace {

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// A circle of radius r moving from o along unit d for up to L, against a circle.
bool CastCircle(Vector2 o, Vector2 d, float L, float r, Vector2 c, float rs, RaycastHit2D& out) {
    // Growing the target by the moving radius turns the sweep into a ray against a circle of
    // radius `R`. `cc` is negative or zero when the two touch at the start.
    float R = r + rs;
    Vector2 m = o - c;
    float cc = Dot(m, m) - R * R;
    if (cc <= 0.0f) {
        Vector2 n = m.normalized();
        // With both centres in one place there is no direction between them, so the normal faces
        // back along the cast, or up when there is no direction either.
        if (n.sqrMagnitude() == 0.0f) n = d.sqrMagnitude() > 0.0f ? -d : Vector2::up();
        out.centroid = o;
        out.point = c + n * rs;
        out.normal = n;
        out.distance = 0.0f;
        return true;
    }
    if (L <= 0.0f) return false;
    float b = Dot(m, d);
    // The start is outside, so a path leading away or sideways cannot reach the circle.
    if (b >= 0.0f) return false;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // The smaller root of t² + 2bt + cc = 0, which needs `d` to be of unit length. From (0, 0)
    // along (1, 0) with radius 1, against radius 2 at (10, 0): `cc` is 91, `b` is -10, `disc` is 9
    // and `t` is 7, so the surface point is (8, 0).
    float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > L) return false;
    out.centroid = o + d * t;
    out.normal = (out.centroid - c).normalized();
    out.point = c + out.normal * rs;
    out.distance = t;
    return true;
}

// The same against a convex polygon given in world space (counter-clockwise, outward normals).
bool CastPolygon(Vector2 o, Vector2 d, float L, float r, const Vector2* v, const Vector2* n, int count,
                 RaycastHit2D& out) {
    // The largest signed distance to a face: if even that is not positive, the centre is inside,
    // and that face is the nearest.
    float maxSep = -Mathf::Infinity;
    int best = 0;
    for (int i = 0; i < count; ++i) {
        float s = Dot(n[i], o - v[i]);
        if (s > maxSep) {
            maxSep = s;
            best = i;
        }
    }
    if (maxSep <= 0.0f) {
        // Starts inside: report the nearest face.
        out.centroid = o;
        out.normal = n[best];
        // `maxSep` is zero or negative here, so the subtraction moves outwards: at -0.2 the point
        // lies 0.2 along the normal, on the face.
        out.point = o - n[best] * maxSep;
        out.distance = 0.0f;
        return true;
    }
    // The centre is outside but the circle may still reach the outline, so the nearest outline
    // point is compared with the radius.
    if (r > 0.0f) {
        float bestDist2 = Mathf::Infinity;
        Vector2 closest;
        for (int i = 0; i < count; ++i) {
            Vector2 a = v[i], b = v[(i + 1) % count], e = b - a;
            float len2 = Dot(e, e);
            float u = len2 > 0.0f ? std::clamp(Dot(o - a, e) / len2, 0.0f, 1.0f) : 0.0f;
            Vector2 q = a + e * u;
            float dist2 = (o - q).sqrMagnitude();
            if (dist2 < bestDist2) {
                bestDist2 = dist2;
                closest = q;
            }
        }
        if (bestDist2 <= r * r) {
            out.centroid = o;
            // A centre exactly on the outline gives no direction, so the face's normal stands in.
            out.normal = bestDist2 > 0.0f ? (o - closest).normalized() : n[best];
            out.point = closest;
            out.distance = 0.0f;
            return true;
        }
    }
    if (L <= 0.0f) return false;
    // From here nothing touches at the start. The circle's centre first meets either a face pushed
    // out by `r` or a circle of radius `r` around a corner; the smallest `t` of both loops wins.
    float tBest = Mathf::Infinity;
    for (int i = 0; i < count; ++i) {
        float denom = Dot(n[i], d);
        if (denom >= 0.0f) continue;
        // Time until the centre is `r` in front of the face: 5 units away with radius 1, moving
        // straight at it, gives 4.
        float t = (r - Dot(n[i], o - v[i])) / denom;
        if (t < 0.0f || t >= tBest) continue;
        Vector2 p = o + d * t - n[i] * r;
        Vector2 e = v[(i + 1) % count] - v[i];
        float len2 = Dot(e, e);
        float u = len2 > 0.0f ? Dot(p - v[i], e) / len2 : -1.0f;
        // The touching point must lie on the edge itself; past its ends the corner loop decides.
        // An edge of no length has `u` at -1 and is passed over.
        if (u < 0.0f || u > 1.0f) continue;
        tBest = t;
        out.normal = n[i];
        out.point = p;
    }
    if (r > 0.0f) {
        for (int i = 0; i < count; ++i) {
            Vector2 m = o - v[i];
            float b = Dot(m, d), cc = Dot(m, m) - r * r;
            if (cc <= 0.0f || b >= 0.0f) continue;
            float disc = b * b - cc;
            if (disc < 0.0f) continue;
            float t = -b - std::sqrt(disc);
            if (t < 0.0f || t >= tBest) continue;
            tBest = t;
            // At the moment of contact the centre is exactly `r` from the corner, so dividing by
            // `r` gives a unit normal.
            out.normal = (o + d * t - v[i]) / r;
            out.point = v[i];
        }
    }
    // This covers a miss as well, as `tBest` is then still infinite.
    if (tBest > L) return false;
    out.centroid = o + d * tBest;
    out.distance = tBest;
    return true;
}

// Brings the fixture's shape into world space and picks the matching cast. Shapes other than
// circles and polygons are not hit.
bool CastAgainst(const b2Fixture* f, Vector2 o, Vector2 d, float L, float r, RaycastHit2D& out) {
    const b2Shape* shape = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    if (shape->GetType() == b2Shape::e_circle) {
        auto* circle = static_cast<const b2CircleShape*>(shape);
        b2Vec2 c = b2Mul(xf, circle->m_p);
        return CastCircle(o, d, L, r, {c.x, c.y}, circle->m_radius, out);
    }
    if (shape->GetType() == b2Shape::e_polygon) {
        auto* poly = static_cast<const b2PolygonShape*>(shape);
        Vector2 v[b2_maxPolygonVertices], n[b2_maxPolygonVertices];
        for (int i = 0; i < poly->m_count; ++i) {
            b2Vec2 w = b2Mul(xf, poly->m_vertices[i]);
            // Normals are directions, so they are rotated but not shifted.
            b2Vec2 nn = b2Mul(xf.q, poly->m_normals[i]);
            v[i] = {w.x, w.y};
            n[i] = {nn.x, nn.y};
        }
        return CastPolygon(o, d, L, r, v, n, poly->m_count, out);
    }
    return false;
}

}  // namespace

// Collects candidates box by box along the path and casts against each over the full length. A
// fixture met by several boxes is cast again with the same result, and RecordHit keeps a single
// entry per collider.
int PhysicsWorld2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask,
                               std::span<RaycastHit2D> results, bool nearestOnly) {
    SyncTransforms(false);
    if (results.empty()) return 0;
    struct Callback : b2QueryCallback {
        PhysicsWorld2D* world;
        Vector2 o, d;
        float L, r;
        int mask;
        uint32_t mark;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !InMask(c, mask)) return true;
            RaycastHit2D hit;
            if (!CastAgainst(f, o, d, L, r, hit)) return true;
            hit.collider = c;
            world->RecordHit(hit, mark);
            return true;
        }
    } cb;
    hits_.clear();
    cb.world = this;
    cb.o = origin;
    cb.d = direction.normalized();
    cb.L = CastLength(cb.d, distance);
    // A negative radius counts as 0, which makes the cast a ray.
    cb.r = std::max(0.0f, radius);
    cb.mask = layerMask;
    cb.mark = NextQueryMark();
    // The sweep's box is cut into pieces, so a long diagonal cast does not visit everything
    // inside one huge box; a nearest-only cast stops after the piece that holds a hit.
    const float margin = cb.r + 2.0f * b2_linearSlop;
    // Pieces are about eight radii long, and at least 4 units unless the count demands otherwise:
    // length 100 with radius 0.5 gives 25 pieces. The cap of 256 makes the pieces of very long
    // casts longer.
    const int pieces =
        cb.L > 0.0f ? std::clamp(static_cast<int>(std::ceil(cb.L / std::max(8.0f * cb.r, 4.0f))), 1, 256) : 1;
    for (int k = 0; k < pieces; ++k) {
        Vector2 a = cb.o + cb.d * (cb.L * static_cast<float>(k) / static_cast<float>(pieces));
        Vector2 b = cb.o + cb.d * (cb.L * static_cast<float>(k + 1) / static_cast<float>(pieces));
        b2AABB box;
        box.lowerBound.Set(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin);
        box.upperBound.Set(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin);
        world_.QueryAABB(&cb, box);
        if (nearestOnly && !hits_.empty()) {
            float reached = cb.L * static_cast<float>(k + 1) / static_cast<float>(pieces);
            float nearest = Mathf::Infinity;
            for (const RaycastHit2D& h : hits_) nearest = std::min(nearest, h.distance);
            // A hit may lie beyond the piece whose box found it, and a nearer collider may appear
            // only in the next box. With pieces of 4, a hit at 6 found in the first does not stop
            // the loop; after the second, which reaches 8, it does.
            if (nearest <= reached) break;
        }
    }
    return CopySorted(hits_, cb.L, results);
}

}  // namespace engine
