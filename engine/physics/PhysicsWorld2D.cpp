#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kPi = 3.14159265358979f;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Get() {
    // Never destroyed: components may still leave the world while the process exits.
    static PhysicsWorld2D* world = new PhysicsWorld2D();
    return *world;
}

PhysicsWorld2D::PhysicsWorld2D() : world_(ToB2(ProjectSettings::main().gravity)), handler_(*this) {
    world_.SetContactListener(&handler_);
    world_.SetContactFilter(&handler_);
    hits_.reserve(1024);
    points_.reserve(256);
    gather_.reserve(256);
    events_.reserve(256);
}

void PhysicsWorld2D::ResetFromSettings() {
    world_.SetGravity(ToB2(ProjectSettings::main().gravity));
    ClearEvents();
}

void PhysicsWorld2D::ClearEvents() {
    std::vector<ContactEvent> pending;
    pending.swap(events_);
    for (const ContactEvent& e : removals_) pending.push_back(e);
    removals_.clear();
    for (const ContactEvent& e : pending) ReleasePair(e.pair);
}

Vector2 PhysicsWorld2D::PlanePosition(const Transform& t) {
    Vector3 p = t.position();
    return {p.x, p.y};
}

float PhysicsWorld2D::PlaneAngle(const Transform& t) {
    float degrees = t.eulerAngles().z;
    if (degrees > 180.0f) degrees -= 360.0f;
    return degrees * (kPi / 180.0f);
}

float PhysicsWorld2D::UnwrapNear(float angle, float reference) {
    constexpr float turn = 2.0f * kPi;
    return angle + turn * std::round((reference - angle) / turn);
}

Collider2D* PhysicsWorld2D::ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Registration

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    if (rb->worldIndex_ >= 0) return;
    rb->worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    int i = rb->worldIndex_;
    if (i < 0) return;
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
    rb->worldIndex_ = -1;
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    if (c->worldIndex_ >= 0) return;
    c->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    int i = c->worldIndex_;
    if (i < 0) return;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    c->worldIndex_ = -1;
}

uint32_t PhysicsWorld2D::NextQueryMark() {
    if (++queryMark_ == 0) {
        // Wrapped: clear the old marks so none is mistaken for the new one.
        for (Collider2D* c : colliders_) c->queryMark_ = 0;
        queryMark_ = 1;
    }
    return queryMark_;
}

// Transforms in, poses out

void PhysicsWorld2D::SyncTransforms(bool full) {
    uint64_t latest = Transform::latestChangeStamp();
    if (!full && latest == syncedGlobalStamp_) return;
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->body_->IsEnabled()) bodies_[i]->SyncFromTransform();
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncFromTransform();
    syncedGlobalStamp_ = latest;
}

void PhysicsWorld2D::PrepareBodies(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        rb->restoreAfterMove_ = false;
        if (!b->IsEnabled()) {
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
            continue;
        }
        if (rb->hasMoveTarget_ || rb->hasMoveRotation_) {
            b2Vec2 target = rb->hasMoveTarget_ ? ToB2(rb->moveTarget_) : b->GetPosition();
            float angle = rb->hasMoveRotation_ ? UnwrapNear(rb->moveRotation_, b->GetAngle()) : b->GetAngle();
            // Box2D moves a body at most b2_maxTranslation per step: farther targets are jumps.
            bool reachable = b2Distance(target, b->GetPosition()) < 0.9f * b2_maxTranslation &&
                             std::fabs(angle - b->GetAngle()) < 0.9f * b2_maxRotation;
            if (b->GetType() == b2_kinematicBody && reachable) {
                // Sweep there within the step so that what is in the way gets pushed.
                rb->velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
                rb->angularVelocityBeforeMove_ = b->GetAngularVelocity();
                rb->restoreAfterMove_ = true;
                b->SetLinearVelocity((1.0f / dt) * (target - b->GetPosition()));
                b->SetAngularVelocity((angle - b->GetAngle()) / dt);
            } else {
                b->SetTransform(target, angle);
                if (b->GetType() != b2_staticBody) b->SetAwake(true);
            }
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
        }
        rb->preStepVelocity_ = FromB2(b->GetLinearVelocity());
        rb->previousPosition_ = FromB2(b->GetPosition());
        rb->previousAngle_ = b->GetAngle();
    }
}

void PhysicsWorld2D::FinishBodies() {
    // Deeper objects first: a parent written after its child carries the child along,
    // exactly as a parent moved by code does.
    writeOrder_.clear();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (rb->restoreAfterMove_) {
            b->SetLinearVelocity(ToB2(rb->velocityBeforeMove_));
            b->SetAngularVelocity(rb->angularVelocityBeforeMove_);
            rb->restoreAfterMove_ = false;
        }
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        const b2Vec2& p = b->GetPosition();
        if (p.x == rb->previousPosition_.x && p.y == rb->previousPosition_.y &&
            b->GetAngle() == rb->previousAngle_)
            continue;
        int depth = 0;
        for (const SceneObject* o = rb->gameObject().parent(); o; o = o->parent()) ++depth;
        writeOrder_.emplace_back(depth, rb);
    }
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first > y.first;
        return x.second->instanceId() < y.second->instanceId();
    });
    for (auto& [depth, rb] : writeOrder_) {
        b2Body* b = rb->body_;
        rb->WritePoseToTransform(FromB2(b->GetPosition()), b->GetAngle());
        rb->showingInterpolated_ = false;
    }
}

void PhysicsWorld2D::Interpolate() {
    float dt = Time::fixedDeltaTime();
    float ahead = static_cast<float>(Time::timeAsDouble() - static_cast<double>(Time::fixedTime()));
    float t = std::clamp(ahead / dt, 0.0f, 1.0f);
    for (Rigidbody2D* rb : bodies_) {
        if (rb->interpolation_ == RigidbodyInterpolation2D::None) continue;
        b2Body* b = rb->body_;
        if (!b->IsEnabled() || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        if (rb->transform().changeStamp() != rb->syncedStamp_) continue;  // moved by code: leave it
        Vector2 pos;
        float angle;
        if (rb->interpolation_ == RigidbodyInterpolation2D::Interpolate) {
            pos = Vector2::LerpUnclamped(rb->previousPosition_, FromB2(b->GetPosition()), t);
            angle = rb->previousAngle_ + (b->GetAngle() - rb->previousAngle_) * t;
        } else {
            pos = FromB2(b->GetPosition()) + FromB2(b->GetLinearVelocity()) * (t * dt);
            angle = b->GetAngle() + b->GetAngularVelocity() * (t * dt);
        }
        rb->WritePoseToTransform(pos, angle);
        rb->showingInterpolated_ = true;
        rb->interpolatedStamp_ = rb->transform().changeStamp();
    }
}

void PhysicsWorld2D::RestoreInterpolated() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->showingInterpolated_) continue;
        rb->showingInterpolated_ = false;
        // Moved by code since: that pose wins and is synced into the body.
        if (rb->transform().changeStamp() != rb->interpolatedStamp_) continue;
        b2Body* b = rb->body_;
        rb->WritePoseToTransform(FromB2(b->GetPosition()), b->GetAngle());
    }
}

// The step

void PhysicsWorld2D::Step(float dt) {
    if (!(dt > 0.0f)) return;
    ++stepCount_;
    SyncTransforms(true);
    PrepareBodies(dt);
    stepping_ = true;
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    FinishBodies();
    GatherContacts();
    Dispatch();
}

// Contacts

size_t PhysicsWorld2D::PairKeyHash::operator()(const PairKey& k) const {
    size_t a = std::hash<const void*>()(k.a), b = std::hash<const void*>()(k.b);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

PhysicsWorld2D::PairKey PhysicsWorld2D::KeyOf(const Collider2D* a, const Collider2D* b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

bool PhysicsWorld2D::ContactHandler::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return false;
    return ProjectSettings::main().LayersCollide(a->builtLayer_, b->builtLayer_);
}

void PhysicsWorld2D::ContactHandler::BeginContact(b2Contact* contact) {
    owner_.OnBegin(contact);
}
void PhysicsWorld2D::ContactHandler::EndContact(b2Contact* contact) {
    owner_.OnEnd(contact);
}

int PhysicsWorld2D::FindOrAddPair(Collider2D* a, Collider2D* b) {
    PairKey key = KeyOf(a, b);
    auto it = pairIndex_.find(key);
    if (it != pairIndex_.end()) return it->second;
    int index;
    if (!freePairs_.empty()) {
        index = freePairs_.back();
        freePairs_.pop_back();
    } else {
        index = static_cast<int>(pairs_.size());
        pairs_.emplace_back();
    }
    Pair& p = pairs_[static_cast<size_t>(index)];
    p = Pair{};
    p.inUse = true;
    // The older collider hears of the contact first.
    if (b->instanceId() < a->instanceId()) std::swap(a, b);
    p.a = Ref<Collider2D>(a);
    p.b = Ref<Collider2D>(b);
    pairIndex_.emplace(key, index);
    return index;
}

void PhysicsWorld2D::ReleasePair(int index) {
    Pair& p = pairs_[static_cast<size_t>(index)];
    if (--p.refs > 0 || !p.ended) return;
    p = Pair{};
    freePairs_.push_back(index);
}

Vector2 PhysicsWorld2D::VelocityOf(const Collider2D* c) const {
    return c && c->rigidbody_ ? c->rigidbody_->preStepVelocity_ : Vector2{};
}

void PhysicsWorld2D::OnBegin(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    int index = FindOrAddPair(a, b);
    Pair& p = pairs_[static_cast<size_t>(index)];
    if (p.touching++ > 0) return;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p.enterStep = stepCount_;
    p.relativeVelocity = VelocityOf(p.b.raw()) - VelocityOf(p.a.raw());
    p.refs++;
    events_.push_back({EventKind::Enter, index, Time::frameCount()});
}

void PhysicsWorld2D::OnEnd(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    auto it = pairIndex_.find(KeyOf(a, b));
    if (it == pairIndex_.end()) return;
    int index = it->second;
    Pair& p = pairs_[static_cast<size_t>(index)];
    if (--p.touching > 0) return;
    p.ended = true;
    pairIndex_.erase(it);
    if (stepping_) {
        p.refs++;
        events_.push_back({EventKind::Exit, index, Time::frameCount()});
    } else if (!p.enterDispatched) {
        // A collider left before its enter went out: neither is sent.
        p.removed = true;
    } else {
        p.refs++;
        removals_.push_back({EventKind::Exit, index, Time::frameCount()});
    }
    if (p.refs == 0) {
        p.refs = 1;
        ReleasePair(index);
    }
}

void PhysicsWorld2D::GatherContacts() {
    gather_.clear();
    points_.clear();
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        auto it = pairIndex_.find(KeyOf(a, b));
        if (it != pairIndex_.end()) gather_.emplace_back(it->second, c);
    }
    std::sort(gather_.begin(), gather_.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return x.second < y.second;
    });
    for (size_t i = 0; i < gather_.size();) {
        int index = gather_[i].first;
        Pair& p = pairs_[static_cast<size_t>(index)];
        p.gatherStep = stepCount_;
        p.pointStart = static_cast<int>(points_.size());
        p.pointCount = 0;
        for (; i < gather_.size() && gather_[i].first == index; ++i) {
            b2Contact* c = gather_[i].second;
            const b2Manifold* m = c->GetManifold();
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // The pair keeps its own order; flip contacts that see it the other way round.
            float flip = ColliderOf(c->GetFixtureA()) == p.a.raw() ? 1.0f : -1.0f;
            for (int k = 0; k < m->pointCount && p.pointCount < Collision2D::kMaxContacts; ++k) {
                points_.push_back({FromB2(wm.points[k]), FromB2(wm.normal) * flip, wm.separations[k],
                                   m->points[k].normalImpulse, m->points[k].tangentImpulse});
                ++p.pointCount;
            }
        }
        if (p.enterStep != stepCount_) {
            p.relativeVelocity = VelocityOf(p.b.raw()) - VelocityOf(p.a.raw());
            p.refs++;
            events_.push_back({EventKind::Stay, index, Time::frameCount()});
        }
    }
}

namespace {
bool Usable(Collider2D* c) {
    return c && c->isSimulated();
}
}  // namespace

bool PhysicsWorld2D::CollectReceivers(Collider2D* self) {
    receivers_.clear();
    auto add = [this](SceneObject& o) {
        for (const auto& comp : o.components())
            if (comp->alive())
                if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers_.push_back(b);
    };
    add(self->gameObject());
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
        add(rb->gameObject());
    return !receivers_.empty();
}

void PhysicsWorld2D::Deliver(EventKind kind, Pair& pair, int side) {
    Collider2D* self = side == 0 ? pair.a.raw() : pair.b.raw();
    Collider2D* other = side == 0 ? pair.b.raw() : pair.a.raw();
    if (!CollectReceivers(self)) return;
    int count = 0;
    Vector2 relative = side == 0 ? pair.relativeVelocity : -pair.relativeVelocity;
    if (!pair.trigger && kind != EventKind::Exit && pair.gatherStep == stepCount_) {
        // Stored normals run from a to b; the receiver sees them pointing at itself.
        float sign = side == 0 ? -1.0f : 1.0f;
        for (int k = 0; k < pair.pointCount; ++k) {
            const StoredPoint& s = points_[static_cast<size_t>(pair.pointStart + k)];
            sideContacts_[count++] = {s.point,          s.normal * sign, s.separation, s.normalImpulse,
                                      s.tangentImpulse, relative,        other,        self};
        }
    }
    Collision2D collision(other, self, relative, std::span<const ContactPoint2D>(sideContacts_, count));
    for (Behaviour* b : receivers_) {
        if (!b->alive() || !b->isActiveAndEnabled()) continue;
        if (kind == EventKind::Exit) {
            if (!Usable(self)) return;
        } else if (!Usable(self) || !Usable(other)) {
            return;
        }
        switch (kind) {
            case EventKind::Enter:
                if (pair.trigger)
                    World::Call(b, "OnTriggerEnter2D", [&] { b->OnTriggerEnter2D(*other); });
                else
                    World::Call(b, "OnCollisionEnter2D", [&] { b->OnCollisionEnter2D(collision); });
                break;
            case EventKind::Stay:
                if (!pair.trigger)
                    World::Call(b, "OnCollisionStay2D", [&] { b->OnCollisionStay2D(collision); });
                break;
            case EventKind::Exit:
                if (pair.trigger)
                    World::Call(b, "OnTriggerExit2D", [&] { b->OnTriggerExit2D(*other); });
                else
                    World::Call(b, "OnCollisionExit2D", [&] { b->OnCollisionExit2D(collision); });
                break;
        }
    }
}

void PhysicsWorld2D::DispatchEvent(const ContactEvent& e, bool removal) {
    Pair& p = pairs_[static_cast<size_t>(e.pair)];
    int frame = Time::frameCount();
    auto otherValid = [&](int side) {
        // The other collider's memory lasts until the end of the frame it was destroyed in.
        const Ref<Collider2D>& other = side == 0 ? p.b : p.a;
        return other.get() != nullptr || e.frame == frame;
    };
    switch (e.kind) {
        case EventKind::Enter:
            p.enterDispatched = true;
            if (p.removed) break;
            for (int side = 0; side < 2; ++side) {
                if (!Usable(p.a.get()) || !Usable(p.b.get())) break;
                Deliver(EventKind::Enter, p, side);
                p.sidesEntered |= static_cast<uint8_t>(1u << side);
            }
            break;
        case EventKind::Stay:
            for (int side = 0; side < 2; ++side) {
                if (!(p.sidesEntered & (1u << side))) continue;
                if (!Usable(p.a.get()) || !Usable(p.b.get())) break;
                Deliver(EventKind::Stay, p, side);
            }
            break;
        case EventKind::Exit:
            // Whoever saw the enter hears the exit, even when the other side has gone.
            for (int side = 0; side < 2; ++side) {
                if (!(p.sidesEntered & (1u << side))) continue;
                Collider2D* self = side == 0 ? p.a.get() : p.b.get();
                if (!Usable(self) || !otherValid(side)) continue;
                Deliver(EventKind::Exit, p, side);
            }
            break;
    }
    (void)removal;
}

void PhysicsWorld2D::FlushRemovals() {
    if (removals_.empty()) return;
    removalScratch_.clear();
    removalScratch_.swap(removals_);
    for (const ContactEvent& e : removalScratch_) {
        DispatchEvent(e, true);
        ReleasePair(e.pair);
    }
    removalScratch_.clear();
}

void PhysicsWorld2D::Dispatch() {
    FlushRemovals();
    // Hooks below may add removals (a collider switched off); they wait for the next flush.
    for (size_t i = 0; i < events_.size(); ++i) DispatchEvent(events_[i], false);
    for (const ContactEvent& e : events_) ReleasePair(e.pair);
    events_.clear();
}

}  // namespace engine

// Queries

namespace engine {
namespace {

bool InMask(const Collider2D* c, int layerMask) {
    return (static_cast<uint32_t>(layerMask) >> c->gameObject().layer()) & 1u;
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// A circle of radius r moving from o along unit d for up to L, against a circle.
bool CastCircle(Vector2 o, Vector2 d, float L, float r, Vector2 c, float rs, RaycastHit2D& out) {
    float R = r + rs;
    Vector2 m = o - c;
    float cc = Dot(m, m) - R * R;
    if (cc <= 0.0f) {
        Vector2 n = m.normalized();
        if (n.sqrMagnitude() == 0.0f) n = d.sqrMagnitude() > 0.0f ? -d : Vector2::up();
        out.centroid = o;
        out.point = c + n * rs;
        out.normal = n;
        out.distance = 0.0f;
        return true;
    }
    if (L <= 0.0f) return false;
    float b = Dot(m, d);
    if (b >= 0.0f) return false;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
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
        out.point = o - n[best] * maxSep;
        out.distance = 0.0f;
        return true;
    }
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
            out.normal = bestDist2 > 0.0f ? (o - closest).normalized() : n[best];
            out.point = closest;
            out.distance = 0.0f;
            return true;
        }
    }
    if (L <= 0.0f) return false;
    float tBest = Mathf::Infinity;
    for (int i = 0; i < count; ++i) {
        float denom = Dot(n[i], d);
        if (denom >= 0.0f) continue;
        float t = (r - Dot(n[i], o - v[i])) / denom;
        if (t < 0.0f || t >= tBest) continue;
        Vector2 p = o + d * t - n[i] * r;
        Vector2 e = v[(i + 1) % count] - v[i];
        float len2 = Dot(e, e);
        float u = len2 > 0.0f ? Dot(p - v[i], e) / len2 : -1.0f;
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
            out.normal = (o + d * t - v[i]) / r;
            out.point = v[i];
        }
    }
    if (tBest > L) return false;
    out.centroid = o + d * tBest;
    out.distance = tBest;
    return true;
}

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
            b2Vec2 nn = b2Mul(xf.q, poly->m_normals[i]);
            v[i] = {w.x, w.y};
            n[i] = {nn.x, nn.y};
        }
        return CastPolygon(o, d, L, r, v, n, poly->m_count, out);
    }
    return false;
}

}  // namespace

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

int PhysicsWorld2D::OverlapPoint(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    SyncTransforms(false);
    if (results.empty()) return 0;
    struct Callback : b2QueryCallback {
        b2Vec2 p;
        int mask;
        uint32_t mark;
        std::span<Collider2D*> out;
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || c->queryMark_ == mark || !InMask(c, mask) || !f->TestPoint(p)) return true;
            c->queryMark_ = mark;
            out[static_cast<size_t>(count++)] = c;
            return static_cast<size_t>(count) < out.size();
        }
    } cb;
    cb.p.Set(point.x, point.y);
    cb.mask = layerMask;
    cb.mark = NextQueryMark();
    cb.out = results;
    b2AABB box;
    box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
    world_.QueryAABB(&cb, box);
    return cb.count;
}

namespace {
int CopySorted(std::vector<RaycastHit2D>& hits, float length, std::span<RaycastHit2D> results) {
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

float CastLength(Vector2 d, float distance) {
    if (d.sqrMagnitude() == 0.0f || !(distance > 0.0f)) return 0.0f;
    return std::min(distance, Physics2D::kMaxCastDistance);
}
}  // namespace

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
    cb.r = std::max(0.0f, radius);
    cb.mask = layerMask;
    cb.mark = NextQueryMark();
    // The sweep's box is cut into pieces, so a long diagonal cast does not visit everything
    // inside one huge box; a nearest-only cast stops after the piece that holds a hit.
    const float margin = cb.r + 2.0f * b2_linearSlop;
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
            if (nearest <= reached) break;
        }
    }
    return CopySorted(hits_, cb.L, results);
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
    struct Inside : b2QueryCallback {
        PhysicsWorld2D* world;
        b2Vec2 p;
        Vector2 back;
        int mask;
        uint32_t mark;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !InMask(c, mask) || !f->TestPoint(p)) return true;
            RaycastHit2D hit;
            hit.centroid = hit.point = {p.x, p.y};
            hit.normal = back;
            hit.collider = c;
            world->RecordHit(hit, mark);
            return true;
        }
    } inside;
    inside.world = this;
    inside.p.Set(origin.x, origin.y);
    inside.back = -d;
    inside.mask = layerMask;
    inside.mark = mark;
    b2AABB box;
    box.lowerBound = inside.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = inside.p + b2Vec2(1e-4f, 1e-4f);
    world_.QueryAABB(&inside, box);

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
                if (!c || !InMask(c, mask)) return -1.0f;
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
