/*
 * Offers queries and global settings as thin calls onto the one PhysicsWorld2D, turning engine
 * vectors and degrees into Box2D shapes and transforms. Queries come in two forms: one fills the
 * caller's span and returns a count, the other passes a one-element array and returns a single
 * result. Gravity is kept in the Box2D world itself, while the layer pairs are kept in
 * ProjectSettings.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

Vector2 Physics2D::gravity() {
    b2Vec2 g = PhysicsWorld2D::Get().world().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 gravity) {
    b2World& w = PhysicsWorld2D::Get().world();
    w.SetGravity(b2Vec2(gravity.x, gravity.y));
    // Resting bodies must feel the new pull.
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Layers are bits of a 32-bit mask, so a pair with a number outside 0 to 31 is ignored.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    // The setting stores the opposite sense: ignore = true is saved as "do not collide".
    ProjectSettings::Get().SetLayersCollide(layerA, layerB, !ignore);
    b2World& w = PhysicsWorld2D::Get().world();
    // Pairs that already exist were filtered under the old setting; Refilter makes Box2D judge
    // them again.
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !ProjectSettings::Get().LayersCollide(layerA, layerB);
}

void Physics2D::SyncTransforms() {
    PhysicsWorld2D::Get().SyncTransforms(false);
}

int Physics2D::OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results, int layerMask) {
    b2CircleShape shape;
    shape.m_p.SetZero();
    // A NaN, infinite, zero or negative radius becomes 0, which turns the query into a test of a
    // single point.
    shape.m_radius = std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
    b2Transform xf(b2Vec2(point.x, point.y), b2Rot(0.0f));
    return PhysicsWorld2D::Get().OverlapShape(shape, xf, results, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    // The array converts to a span, which selects the counting overload; a count of 0 becomes
    // null.
    Collider2D* one[1] = {nullptr};
    return OverlapCircle(point, radius, one, layerMask) ? one[0] : nullptr;
}

int Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                          int layerMask) {
    // A box too thin to have an inside still finds what it touches.
    float hx = std::max(std::fabs(size.x) * 0.5f, 1e-4f), hy = std::max(std::fabs(size.y) * 0.5f, 1e-4f);
    // std::max hands back its first argument when that is NaN, so a NaN size gets past the minimum
    // above and is stopped here, as is an infinite one.
    if (!std::isfinite(hx) || !std::isfinite(hy)) return 0;
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy);
    // The angle comes in degrees and b2Rot takes radians: 90 becomes about 1.5708.
    b2Transform xf(b2Vec2(point.x, point.y), b2Rot(angle * 0.017453292f));
    return PhysicsWorld2D::Get().OverlapShape(shape, xf, results, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    Collider2D* one[1] = {nullptr};
    return OverlapBox(point, size, angle, one, layerMask) ? one[0] : nullptr;
}

int Physics2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    return PhysicsWorld2D::Get().OverlapPoint(point, results, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Collider2D* one[1] = {nullptr};
    return OverlapPoint(point, one, layerMask) ? one[0] : nullptr;
}

int Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                          float distance, int layerMask) {
    return PhysicsWorld2D::Get().CircleCast(origin, radius, direction, distance, layerMask, results, false);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
    RaycastHit2D one[1];
    PhysicsWorld2D::Get().CircleCast(origin, radius, direction, distance, layerMask, one, true);
    // The element is returned without looking at the count, so a cast that writes nothing yields a
    // default-constructed hit.
    return one[0];
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                       int layerMask) {
    return PhysicsWorld2D::Get().Raycast(origin, direction, distance, layerMask, results, false);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D one[1];
    PhysicsWorld2D::Get().Raycast(origin, direction, distance, layerMask, one, true);
    return one[0];
}

}  // namespace engine
