// The physics world's queries: overlaps of a shape or a point, and rays.

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

using physics_internal::CastLength;
using physics_internal::CopySorted;
using physics_internal::InMask;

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

int PhysicsWorld2D::OverlapShape(const b2Shape& shape, const b2Transform& xf, std::span<Collider2D*> results,
                                 int layerMask) {
    SyncTransforms(false);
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
            if (!c || c->queryMark_ == mark || !InMask(c, mask)) return true;
            if (!b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) return true;
            c->queryMark_ = mark;
            out[static_cast<size_t>(count++)] = c;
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
                if (!c || !physics_internal::InMask(c, mask)) return -1.0f;
                RaycastHit2D hit;
                hit.centroid = hit.point = {point.x, point.y};
                hit.normal = {normal.x, normal.y};
                hit.distance = fraction * L;
                hit.collider = c;
                world->RecordHit(hit, mark);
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
