/*
 * Turns the outlines a subclass describes into Box2D fixtures and keeps them in step with the
 * object's transform, layer, material and enabled state. Rebuild is the centre: it detaches the
 * old fixtures, picks a body, records the map, scale, layer and transform stamp it works from,
 * then has BuildShapes feed a FixtureSink. SyncFromTransform later compares against those records
 * to choose between doing nothing, moving the static body and rebuilding. Rebuild and
 * DestroyShapes refuse to run while the Box2D world is locked, because bodies and fixtures cannot
 * be created or destroyed during a step.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"

namespace engine {

ENGINE_REGISTER(Collider2D, Behaviour) {
    Collider2D::Describe(type);
}

void Collider2D::Describe(TypeBuilder<Collider2D>& type) {
    type.Field("isTrigger", &Collider2D::isTrigger_);
    type.Field("offset", &Collider2D::offset_);
    type.Field("sharedMaterial", &Collider2D::sharedMaterial_);
}

// Takes the longer of the two mapped axes. With a = 0, b = 2, c = -3, d = 0 (a quarter turn with
// scales 2 and 3) the lengths are 2 and 3, so the result is 3.
float Affine2D::maxScale() const {
    return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

// The tolerance is absolute and per component: it absorbs rounding in ComputeAffine, while a tx
// that differs by 0.001 counts as a change. A NaN never compares as equal.
bool Affine2D::NearlyEquals(const Affine2D& o) const {
    constexpr float eps = 1e-5f;
    return std::fabs(a - o.a) <= eps && std::fabs(b - o.b) <= eps && std::fabs(c - o.c) <= eps &&
           std::fabs(d - o.d) <= eps && std::fabs(tx - o.tx) <= eps && std::fabs(ty - o.ty) <= eps;
}

// Places a subclass's shapes on the body as fixtures.
class Collider2D::FixtureSink : public Collider2D::ShapeSink {
public:
    FixtureSink(Collider2D& owner, b2Body* body, const Affine2D& map)
        : owner_(owner), body_(body), map_(map) {
        def_.friction = owner.friction();
        def_.restitution = owner.bounciness();
        def_.isSensor = owner.isTrigger_;
        // Triggers carry no mass, so they never shift a body's centre.
        def_.density = owner.isTrigger_ ? 0.0f : 1.0f;
        // Box2D copies the user data into each fixture, which ties the fixture to this collider.
        def_.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
    }

    void Circle(Vector2 center, float radius) override {
        float r = radius * map_.maxScale();
        Vector2 p = map_.Apply(center + owner_.offset_);
        // Written as !(r > 0) so that a NaN radius is turned away along with zero and negative
        // ones.
        if (!(r > 0.0f) || !std::isfinite(r) || !std::isfinite(p.x) || !std::isfinite(p.y)) {
            Warn("a circle of radius " + std::to_string(radius) + " cannot collide");
            return;
        }
        b2CircleShape shape;
        shape.m_p.Set(p.x, p.y);
        shape.m_radius = r;
        Add(shape);
    }

    void ConvexPolygon(std::span<const Vector2> points) override {
        // Weld, then take the hull ourselves: Box2D asserts on what it cannot use.
        b2Vec2 in[b2_maxPolygonVertices];
        int n = 0;
        for (const Vector2& local : points) {
            Vector2 v = map_.Apply(local + owner_.offset_);
            // A corner that is not finite is dropped alone; the others may still form a usable
            // piece.
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
            b2Vec2 w(v.x, v.y);
            bool duplicate = false;
            for (int k = 0; k < n && !duplicate; ++k)
                duplicate = b2DistanceSquared(w, in[k]) < b2_linearSlop * b2_linearSlop;
            if (duplicate) continue;
            // Tested after the duplicate check, so a ninth point that repeats an earlier one does
            // not reject the piece.
            if (n == b2_maxPolygonVertices) {
                Warn("a convex piece has more than 8 corners");
                return;
            }
            in[n++] = w;
        }
        b2Vec2 hull[b2_maxPolygonVertices];
        int h = Hull(in, n, hull);
        float area2 = 0.0f;
        // A fan of triangles from hull[0] sums to twice the area: a 1 by 1 square gives 1 + 1 = 2.
        // The limit of 2e-6 below is therefore an area of 1e-6.
        for (int i = 1; i + 1 < h; ++i) area2 += b2Cross(hull[i] - hull[0], hull[i + 1] - hull[0]);
        if (h < 3 || area2 < 2e-6f) {
            Warn("a piece too thin to collide was left out");
            return;
        }
        b2PolygonShape shape;
        shape.Set(hull, h);
        Add(shape);
    }

private:
    // Monotone chain; drops collinear points; counter-clockwise.
    static int Hull(b2Vec2* p, int n, b2Vec2* out) {
        if (n < 3) return 0;
        // At most eight points: insertion sort by x, then y.
        for (int i = 1; i < n; ++i) {
            b2Vec2 v = p[i];
            int j = i - 1;
            for (; j >= 0 && (p[j].x > v.x || (p[j].x == v.x && p[j].y > v.y)); --j) p[j + 1] = p[j];
            p[j + 1] = v;
        }
        b2Vec2 h[2 * b2_maxPolygonVertices];
        int k = 0;
        // Lower chain, left to right. The last point is popped unless the new one makes a left
        // turn: for (0,0), (1,0), (2,0) the cross product is 0, so (1,0) goes.
        for (int i = 0; i < n; ++i) {
            while (k >= 2 && b2Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0.0f) --k;
            h[k++] = p[i];
        }
        // Upper chain, right to left. It starts at n - 2 because the rightmost point is already on
        // the stack, and t stops the pops from eating into the lower chain.
        for (int i = n - 2, t = k + 1; i >= 0; --i) {
            while (k >= t && b2Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0.0f) --k;
            h[k++] = p[i];
        }
        // The upper chain ends on the starting point again, so the last entry is left out of the
        // count.
        int count = std::min(k - 1, static_cast<int>(b2_maxPolygonVertices));
        for (int i = 0; i < count; ++i) out[i] = h[i];
        return count;
    }

    void Add(const b2Shape& shape) {
        // CreateFixture clones the shape, so this pointer to the caller's local only has to last
        // for the call.
        def_.shape = &shape;
        owner_.fixtures_.push_back(body_->CreateFixture(&def_));
    }

    void Warn(const std::string& what) {
        Log::Warning("{} on '{}': {}", owner_.typeName(), owner_.gameObject().name(), what);
    }

    Collider2D& owner_;
    b2Body* body_;
    Affine2D map_;
    b2FixtureDef def_;
};

Collider2D::~Collider2D() {
    // Normally OnDisable already took the shapes out; this covers a collider that was never
    // disabled through the engine (its object died before its hooks ran).
    DestroyShapes();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Refresh();
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset_.x == offset.x && offset_.y == offset.y) return;
    offset_ = offset;
    Refresh();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    // Stored first because friction() and bounciness() read it. The live fixtures then take the
    // new values in place, without a rebuild; a null material falls back to the body's or the
    // defaults.
    sharedMaterial_ = std::move(material);
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction());
        f->SetRestitution(bounciness());
    }
}

float Collider2D::friction() const {
    if (sharedMaterial_) return sharedMaterial_->friction;
    if (rigidbody_ && rigidbody_->sharedMaterial()) return rigidbody_->sharedMaterial()->friction;
    return PhysicsMaterial2D().friction;
}

float Collider2D::bounciness() const {
    if (sharedMaterial_) return sharedMaterial_->bounciness;
    if (rigidbody_ && rigidbody_->sharedMaterial()) return rigidbody_->sharedMaterial()->bounciness;
    return PhysicsMaterial2D().bounciness;
}

bool Collider2D::isSimulated() const {
    return alive() && isActiveAndEnabled() && !fixtures_.empty() && body_ && body_->IsEnabled();
}

Bounds Collider2D::bounds() const {
    // With no fixtures the result is a box of zero size at the transform's position. The first
    // fixture replaces it instead of extending it, so that point never stretches the bounds.
    Bounds out(transform().position(), Vector3::zero());
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        b2AABB box;
        // Circles and polygons have a single child, so child 0 covers the whole shape.
        f->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
        Bounds b;
        b.SetMinMax({box.lowerBound.x, box.lowerBound.y, 0.0f}, {box.upperBound.x, box.upperBound.y, 0.0f});
        if (first)
            out = b;
        else
            out.Encapsulate(b);
        first = false;
    }
    return out;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    // The sync may move or rebuild the fixtures, hence the cast. It has to come before the loop,
    // since a rebuild replaces the list being walked.
    const_cast<Collider2D*>(this)->SyncFromTransform();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!body_) return false;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // Box2D also lists contacts whose bounding boxes overlap while the shapes themselves do
        // not touch.
        if (!c->IsTouching()) continue;
        Collider2D* a = PhysicsWorld2D::ColliderOf(c->GetFixtureA());
        Collider2D* b = PhysicsWorld2D::ColliderOf(c->GetFixtureB());
        // The list belongs to the body, so it can include contacts of other colliders on it.
        // Either collider may be fixture A, so both orders are tried.
        if ((a == this && b == &other) || (b == this && a == &other)) return true;
    }
    return false;
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    if (!body_) return false;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        Collider2D* a = PhysicsWorld2D::ColliderOf(c->GetFixtureA());
        Collider2D* b = PhysicsWorld2D::ColliderOf(c->GetFixtureB());
        const Collider2D* other = a == this ? b : (b == this ? a : nullptr);
        // The layer is a bit index: layer 3 with mask 8 gives (8 >> 3) & 1 = 1. The default mask
        // of -1 has every bit set.
        if (other && ((static_cast<uint32_t>(layerMask) >> other->gameObject().layer()) & 1u)) return true;
    }
    return false;
}

void Collider2D::OnEnable() {
    Rebuild();
}
void Collider2D::OnDisable() {
    DestroyShapes();
}
void Collider2D::OnDestroy() {
    DestroyShapes();
}

void Collider2D::Refresh() {
    // Without a body, as while disabled, the new values are just kept; the next Rebuild picks them
    // up.
    if (body_ || ownBody_) Rebuild();
}

// The walk starts at our own object, so a body there wins over an ancestor's. A body marked
// destroying_ is passed over and the search goes on upwards.
Rigidbody2D* Collider2D::NearestBody() const {
    for (const SceneObject* o = &gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (comp->alive())
                if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && !rb->destroying_) return rb;
    return nullptr;
}

Affine2D Collider2D::ComputeAffine() const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    // The first two matrix rows hold the images of the local x and y axes, the fourth the
    // translation; z is dropped.
    Affine2D world{m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]};
    // With a static body of our own the frame is our own transform, so position and rotation
    // cancel out. Moving or turning such a collider then leaves the map unchanged.
    const Transform& frameOwner = rigidbody_ ? rigidbody_->transform() : transform();
    Vector2 p = PhysicsWorld2D::PlanePosition(frameOwner);
    float angle = PhysicsWorld2D::PlaneAngle(frameOwner);
    float cs = std::cos(angle), sn = std::sin(angle);
    // Into the body frame: rotate by -angle after removing the body's position.
    auto rot = [&](float x, float y) { return Vector2(cs * x + sn * y, -sn * x + cs * y); };
    Vector2 colX = rot(world.a, world.b);
    Vector2 colY = rot(world.c, world.d);
    // Only the translation has the body's position removed; the axes are directions. With the body
    // turned 90 degrees, a collider 2 above it in the world lands at (2, 0) in the body frame.
    Vector2 t = rot(world.tx - p.x, world.ty - p.y);
    return {colX.x, colX.y, colY.x, colY.y, t.x, t.y};
}

void Collider2D::Rebuild() {
    // Should the work below lead back here, the nested call returns at once instead of detaching
    // shapes that are half built.
    if (rebuilding_) return;
    PhysicsWorld2D& pw = PhysicsWorld2D::Get();
    if (pw.world().IsLocked()) {
        Log::Error("{} on '{}' cannot change its shapes during the physics step", typeName(),
                   gameObject().name());
        return;
    }
    rebuilding_ = true;
    // Keep our place in the world's list while the shapes are swapped.
    bool registered = worldIndex_ >= 0;
    // Has to run before a body is chosen, because it clears body_, ownBody_ and rigidbody_ and
    // takes us off the old body's list.
    Rigidbody2D* oldBody = DetachShapes();

    if (alive() && isActiveAndEnabled()) {
        if (Rigidbody2D* rb = NearestBody()) {
            rigidbody_ = rb;
            body_ = rb->EnsureBody();
            rb->colliders_.push_back(this);
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            Vector2 p = PhysicsWorld2D::PlanePosition(transform());
            def.position.Set(p.x, p.y);
            def.angle = PhysicsWorld2D::PlaneAngle(transform());
            ownBody_ = pw.world().CreateBody(&def);
            body_ = ownBody_;
        }
        // rigidbody_ must be settled by now, as ComputeAffine picks its frame by it. The values
        // recorded here are what SyncFromTransform compares with later.
        builtAffine_ = ComputeAffine();
        builtScale_ = transform().lossyScale();
        builtLayer_ = gameObject().layer();
        syncedStamp_ = transform().changeStamp();
        FixtureSink sink(*this, body_, builtAffine_);
        BuildShapes(sink);
        // Follows BuildShapes so that the new fixtures are already on the body when its mass is
        // worked out.
        if (rigidbody_) rigidbody_->ApplyMass();
        if (!registered) pw.AddCollider(this);
    } else if (registered) {
        pw.RemoveCollider(this);
    }
    // A body we have left needs its mass updated for the lost fixtures. If the same body carries
    // us again, that has already been done above.
    if (oldBody && oldBody != rigidbody_) oldBody->ApplyMass();
    rebuilding_ = false;
}

void Collider2D::DestroyShapes() {
    PhysicsWorld2D& pw = PhysicsWorld2D::Get();
    // With nothing to take out, the lock does not matter. Repeated calls from OnDisable, OnDestroy
    // and the destructor therefore pass through quietly once the first has done the work.
    if (!fixtures_.empty() || ownBody_ || rigidbody_ || worldIndex_ >= 0) {
        if (pw.world().IsLocked()) {
            Log::Error("{} on '{}' cannot leave the world during the physics step", typeName(),
                       gameObject().name());
            return;
        }
    }
    if (Rigidbody2D* rb = DetachShapes()) rb->ApplyMass();
    if (worldIndex_ >= 0) pw.RemoveCollider(this);
}

Rigidbody2D* Collider2D::DetachShapes() {
    // Fixtures go before the static body, since destroying a body frees its fixtures and would
    // leave these pointers dangling. worldIndex_ is left alone, which lets Rebuild keep the
    // registration.
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    if (ownBody_) {
        PhysicsWorld2D::Get().world().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    body_ = nullptr;
    Rigidbody2D* rb = rigidbody_;
    if (rb) std::erase(rb->colliders_, this);
    rigidbody_ = nullptr;
    return rb;
}

void Collider2D::SyncFromTransform() {
    if (!body_) return;
    int layer = gameObject().layer();
    // Checked ahead of the stamp, so a layer change is noticed even when the transform has not
    // moved. Refilter has Box2D judge the pairs again without new fixtures.
    if (layer != builtLayer_) {
        builtLayer_ = layer;
        for (b2Fixture* f : fixtures_) f->Refilter();
    }
    uint64_t stamp = transform().changeStamp();
    if (stamp == syncedStamp_) return;
    syncedStamp_ = stamp;
    if (ownBody_) {
        Vector2 p = PhysicsWorld2D::PlanePosition(transform());
        float angle = PhysicsWorld2D::PlaneAngle(transform());
        const b2Transform& xf = ownBody_->GetTransform();
        // Skips the move when something else changed, such as the scale; the angle gets a small
        // tolerance for rounding.
        if (xf.p.x != p.x || xf.p.y != p.y || std::fabs(ownBody_->GetAngle() - angle) > 1e-7f) {
            ownBody_->SetTransform(b2Vec2(p.x, p.y), angle);
            // Bodies asleep where we arrive would never notice us otherwise.
            struct Waker : b2QueryCallback {
                bool ReportFixture(b2Fixture* f) override {
                    if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
                    // True keeps the query going, so every body in the box is reached.
                    return true;
                }
            } waker;
            for (b2Fixture* f : fixtures_) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, ownBody_->GetTransform(), 0);
                PhysicsWorld2D::Get().world().QueryAABB(&waker, box);
            }
        }
    } else if (&rigidbody_->gameObject() == &gameObject()) {
        // Moving with our own body: only a new scale changes the shapes.
        if (transform().lossyScale() != builtScale_) Rebuild();
        return;
    } else {
        // Reparented under another body, or moved against our own: place the shapes anew.
        if (NearestBody() != rigidbody_) {
            Rebuild();
            return;
        }
    }
    // Reached with a static body of our own or with an ancestor's body. When we and that ancestor
    // moved together, the relative map is the same and the fixtures stay.
    if (!ComputeAffine().NearlyEquals(builtAffine_)) Rebuild();
}

}  // namespace engine
