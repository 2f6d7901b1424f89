/*
 * Holds the one Box2D world and runs each physics step over it. Step brings moved transforms into
 * the bodies, lets Box2D solve, then takes poses and contacts back out and sends the contact
 * events last. Bodies and colliders sit in unordered lists of plain pointers, so each must be
 * removed before it is destroyed.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_internal::ToB2;

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

PhysicsWorld2D& PhysicsWorld2D::Get() {
    // Never destroyed: components may still leave the world while the process exits.
    static PhysicsWorld2D* world = new PhysicsWorld2D();
    return *world;
}

PhysicsWorld2D::PhysicsWorld2D() : world_(ToB2(ProjectSettings::Get().gravity)), handler_(*this) {
    world_.SetContactListener(&handler_);
    world_.SetContactFilter(&handler_);
    hits_.reserve(1024);
    points_.reserve(256);
    gather_.reserve(256);
    events_.reserve(256);
}

void PhysicsWorld2D::ResetFromSettings() {
    world_.SetGravity(ToB2(ProjectSettings::Get().gravity));
    ClearEvents();
}

void PhysicsWorld2D::ClearEvents() {
    std::vector<ContactEvent> pending;
    pending.swap(events_);
    for (const ContactEvent& e : removals_) pending.push_back(e);
    removals_.clear();
    // One release per waiting event, since a pair counts the events that refer to it.
    for (const ContactEvent& e : pending) ReleasePair(e.pair);
}

Vector2 PhysicsWorld2D::PlanePosition(const Transform& t) {
    Vector3 p = t.position();
    return {p.x, p.y};
}

float PhysicsWorld2D::PlaneAngle(const Transform& t) {
    float degrees = t.eulerAngles().z;
    if (degrees > 180.0f) degrees -= 360.0f;
    return degrees * (Mathf::PI / 180.0f);
}

float PhysicsWorld2D::UnwrapNear(float angle, float reference) {
    constexpr float turn = 2.0f * Mathf::PI;
    // The rounded quotient is the number of whole turns to add: for angle -3.1 and reference 9.4
    // it is round(1.99) = 2, giving about 9.47.
    return angle + turn * std::round((reference - angle) / turn);
}

Collider2D* PhysicsWorld2D::ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Registration

template <class T>
void PhysicsWorld2D::Append(std::vector<T*>& list, T* item) {
    if (item->worldIndex_ >= 0) return;
    item->worldIndex_ = static_cast<int>(list.size());
    list.push_back(item);
}

// Fills the gap with the last item, so removal takes constant time but changes the order. The
// item's own index is cleared last: when the item is itself the last entry, the re-indexing line
// writes i into it again.
template <class T>
void PhysicsWorld2D::SwapRemove(std::vector<T*>& list, T* item) {
    const int i = item->worldIndex_;
    if (i < 0) return;
    list[static_cast<size_t>(i)] = list.back();
    list[static_cast<size_t>(i)]->worldIndex_ = i;
    list.pop_back();
    item->worldIndex_ = -1;
}

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    Append(bodies_, rb);
}
void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    SwapRemove(bodies_, rb);
}
void PhysicsWorld2D::AddCollider(Collider2D* c) {
    Append(colliders_, c);
}
void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    SwapRemove(colliders_, c);
}

// Zero is never handed out, so a collider whose mark was reset to 0 matches no query.
uint32_t PhysicsWorld2D::NextQueryMark() {
    if (++queryMark_ == 0) {
        // Wrapped: clear the old marks so none is mistaken for the new one.
        for (Collider2D* c : colliders_) c->queryMark_ = 0;
        queryMark_ = 1;
    }
    return queryMark_;
}

// The step: transforms in, Box2D step, poses out, contacts dispatched.

void PhysicsWorld2D::Step(float dt) {
    // The negated test turns away a NaN step along with zero and negative ones.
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

}  // namespace engine
