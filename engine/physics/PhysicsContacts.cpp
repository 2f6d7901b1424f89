// The physics world's contacts: pairs of touching colliders, their points, and the enter,
// stay and exit hooks sent to the behaviours of both sides.

#include <algorithm>
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_internal::FromB2;

// The mix depends on the order of the two pointers, so keys have to come from KeyOf, which puts
// them in one fixed order.
size_t PhysicsWorld2D::PairKeyHash::operator()(const PairKey& k) const {
    size_t a = std::hash<const void*>()(k.a), b = std::hash<const void*>()(k.b);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

// Sorts by address, so a pair is found whichever fixture Box2D names first. This order serves the
// lookup alone; the sides `a` and `b` inside a Pair go by instance id.
PhysicsWorld2D::PairKey PhysicsWorld2D::KeyOf(const Collider2D* a, const Collider2D* b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

// Box2D asks this before it makes a contact. Shapes of one collider do not collide with each
// other, and the layers compared are the ones stored in the colliders as `builtLayer_`, not read
// from their objects here.
bool PhysicsWorld2D::ContactHandler::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return false;
    return ProjectSettings::Get().LayersCollide(a->builtLayer_, b->builtLayer_);
}

// Box2D's world is locked during this callback and bodies may not be created or destroyed, so
// OnBegin just queues an event and the hooks run later from Dispatch.
void PhysicsWorld2D::ContactHandler::BeginContact(b2Contact* contact) {
    owner_.OnBegin(contact);
}
void PhysicsWorld2D::ContactHandler::EndContact(b2Contact* contact) {
    owner_.OnEnd(contact);
}

// Returns the slot of a pair that is touching now, or takes a free slot, or adds one. Events name
// pairs by this index, so a slot must not be reused while an event still refers to it; `refs`
// guards that.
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
    // The older collider hears of the contact first.
    if (b->instanceId() < a->instanceId()) std::swap(a, b);
    p.a = Ref<Collider2D>(a);
    p.b = Ref<Collider2D>(b);
    pairIndex_.emplace(key, index);
    return index;
}

// Drops one event's hold on the pair. The slot is recycled only when no event holds it and the
// contact has ended: a pair still touching keeps its slot with `refs` at 0.
void PhysicsWorld2D::ReleasePair(int index) {
    Pair& p = pairs_[static_cast<size_t>(index)];
    if (--p.refs > 0 || !p.ended) return;
    p = Pair{};
    freePairs_.push_back(index);
}

// Gives the velocity recorded before the step, because the solver may already have changed the
// live one by the time a contact is reported. A collider without a body counts as standing still.
Vector2 PhysicsWorld2D::VelocityOf(const Collider2D* c) const {
    return c && c->rigidbody_ ? c->rigidbody_->preStepVelocity_ : Vector2{};
}

void PhysicsWorld2D::OnBegin(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    int index = FindOrAddPair(a, b);
    Pair& p = pairs_[static_cast<size_t>(index)];
    // Counts touching shapes, not colliders. If three shape pairs of the same two colliders touch,
    // `touching` reaches 3 but one Enter is queued.
    if (p.touching++ > 0) return;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    p.enterStep = stepCount_;
    // The velocity of `b` as seen from `a`: with `a` at (2, 0) and `b` at (-1, 0) it is (-3, 0).
    // Deliver negates it for side `b`.
    p.relativeVelocity = VelocityOf(p.b.raw()) - VelocityOf(p.a.raw());
    // One reference for each queued event, given back by ReleasePair after the event is
    // dispatched.
    p.refs++;
    events_.push_back({EventKind::Enter, index, Time::frameCount()});
}

// Ends the pair when its last touching shapes part. What is queued depends on when that happens:
// within a step, before the enter was sent, or after it.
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
    // Once out of the index, the pair cannot be found again. If the colliders touch anew they get
    // a fresh slot, and events already queued keep the old one.
    pairIndex_.erase(it);
    // Within a step the Exit joins the same queue as the Enter, so a touch that begins and ends in
    // one step still sends both, in order.
    if (stepping_) {
        p.refs++;
        events_.push_back({EventKind::Exit, index, Time::frameCount()});
    } else if (!p.enterDispatched) {
        // A collider left before its enter went out: neither is sent.
        p.removed = true;
    } else {
        // Outside a step the Exit waits in `removals_` for FlushRemovals, as hooks may be running
        // at this moment.
        p.refs++;
        removals_.push_back({EventKind::Exit, index, Time::frameCount()});
    }
    // With no event to release the pair later it is freed now; `refs` goes to 1 first because
    // ReleasePair counts down before it tests.
    if (p.refs == 0) {
        p.refs = 1;
        ReleasePair(index);
    }
}

// Rebuilds `points_` from Box2D's contact list and queues the Stay events. Sorting by pair index
// brings all contacts of a pair together, so its points lie in one run described by `pointStart`
// and `pointCount`.
void PhysicsWorld2D::GatherContacts() {
    gather_.clear();
    points_.clear();
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        // Sensors have no contact points, and being skipped here they get no Stay event either.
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
            // The limit is for the whole pair, across all its contacts; points beyond it are
            // dropped.
            for (int k = 0; k < m->pointCount && p.pointCount < Collision2D::kMaxContacts; ++k) {
                points_.push_back({FromB2(wm.points[k]), FromB2(wm.normal) * flip, wm.separations[k],
                                   m->points[k].normalImpulse, m->points[k].tangentImpulse});
                ++p.pointCount;
            }
        }
        // A pair that began in this step already has its Enter queued, so its points are stored
        // but no Stay is added. One that enters in step 10 gets its first Stay in step 11.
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

// Copies the behaviours of the collider's object, and of its body's object when that is another
// one, into a list before any hook runs, so hooks that add or remove components do not disturb the
// loop in Deliver.
bool PhysicsWorld2D::CollectReceivers(Collider2D* self) {
    receivers_.clear();
    auto add = [this](SceneObject& o) {
        for (const auto& comp : o.components())
            if (comp->alive())
                if (auto* b = ComponentAs<Behaviour>(comp.get())) receivers_.push_back(b);
    };
    add(self->gameObject());
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
        add(rb->gameObject());
    return !receivers_.empty();
}

void PhysicsWorld2D::Deliver(EventKind kind, Pair& pair, int side) {
    // Uses raw() because an Exit may name a collider for which get() already returns null;
    // DispatchEvent has checked beforehand that its memory is still there.
    Collider2D* self = side == 0 ? pair.a.raw() : pair.b.raw();
    Collider2D* other = side == 0 ? pair.b.raw() : pair.a.raw();
    if (!CollectReceivers(self)) return;
    int count = 0;
    Vector2 relative = side == 0 ? pair.relativeVelocity : -pair.relativeVelocity;
    // `points_` is rebuilt by each gather, so a `pointStart` from an earlier step would index
    // another pair's points. An Exit carries no points.
    if (!pair.trigger && kind != EventKind::Exit && pair.gatherStep == stepCount_) {
        // Stored normals run from a to b; the receiver sees them pointing at itself.
        float sign = side == 0 ? -1.0f : 1.0f;
        // With `b` above `a`, the stored normal is (0, 1); `a` receives (0, -1) and `b` receives
        // (0, 1).
        for (int k = 0; k < pair.pointCount; ++k) {
            const StoredPoint& s = points_[static_cast<size_t>(pair.pointStart + k)];
            sideContacts_[count++] = {s.point,          s.normal * sign, s.separation, s.normalImpulse,
                                      s.tangentImpulse, relative,        other,        self};
        }
    }
    Collision2D collision(other, self, relative, std::span<const ContactPoint2D>(sideContacts_, count));
    for (Behaviour* b : receivers_) {
        // Tested again for each behaviour, since the hook called just before may have destroyed or
        // disabled this one, or either collider.
        if (!b->alive() || !b->isActiveAndEnabled()) continue;
        // An Exit needs only the receiver to be usable, as the other side leaving is often the
        // reason for it.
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

// Decides which sides hear an event. `sidesEntered` records who was sent the Enter, and only those
// sides get Stay and Exit.
void PhysicsWorld2D::DispatchEvent(const ContactEvent& e) {
    Pair& p = pairs_[static_cast<size_t>(e.pair)];
    int frame = Time::frameCount();
    auto otherValid = [&](int side) {
        // The other collider's memory lasts until the end of the frame it was destroyed in.
        const Ref<Collider2D>& other = side == 0 ? p.b : p.a;
        return other.get() != nullptr || e.frame == frame;
    };
    switch (e.kind) {
        case EventKind::Enter:
            // Set before the hooks run: if one of them destroys a collider, OnEnd then queues an
            // Exit for the side that was told instead of cancelling the Enter.
            p.enterDispatched = true;
            if (p.removed) break;
            for (int side = 0; side < 2; ++side) {
                // Checked per side, because the first side's hook may switch a collider off; the
                // second side then hears neither the Enter nor a later Exit.
                if (!Usable(p.a.get()) || !Usable(p.b.get())) break;
                Deliver(EventKind::Enter, p, side);
                // Side 0 sets bit 1 and side 1 sets bit 2, so 3 means both were told.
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
}

void PhysicsWorld2D::FlushRemovals() {
    if (removals_.empty()) return;
    removalScratch_.clear();
    // Swapped out first, so removals caused by the hooks land in the emptied `removals_` and wait
    // for the next flush instead of growing the list under the loop.
    removalScratch_.swap(removals_);
    for (const ContactEvent& e : removalScratch_) {
        DispatchEvent(e);
        ReleasePair(e.pair);
    }
    removalScratch_.clear();
}

// Sends the exits left from before the step, then the step's own events in the order they were
// queued.
void PhysicsWorld2D::Dispatch() {
    FlushRemovals();
    // Hooks below may add removals (a collider switched off); they wait for the next flush.
    for (size_t i = 0; i < events_.size(); ++i) DispatchEvent(events_[i]);
    // Released in a second pass, so no slot named by these events is recycled while their hooks
    // are still running.
    for (const ContactEvent& e : events_) ReleasePair(e.pair);
    events_.clear();
}

}  // namespace engine
