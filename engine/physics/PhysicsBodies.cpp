// The physics world's bodies: transforms in before the step, poses out after it, and the
// interpolated poses shown between steps.

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_internal::FromB2;
using physics_internal::ToB2;

// Compares the global transform change stamp with the one kept from the last sync and returns at
// once when they match; `full` skips that test and syncs regardless. The stamp is read before the
// loops, so a transform changed while they run leaves the two unequal and the next call syncs
// again.
void PhysicsWorld2D::SyncTransforms(bool full) {
    uint64_t latest = Transform::latestChangeStamp();
    if (!full && latest == syncedGlobalStamp_) return;
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->body_->IsEnabled()) bodies_[i]->SyncFromTransform();
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncFromTransform();
    syncedGlobalStamp_ = latest;
}

// Turns pending move requests into a sweep or a jump, then records the state before the step that
// FinishBodies, Interpolate and VelocityOf read later. It divides by `dt`, so `dt` must not be
// zero.
void PhysicsWorld2D::PrepareBodies(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        rb->restoreAfterMove_ = false;
        if (!b->IsEnabled()) {
            // A move asked of a disabled body is dropped, not kept until the body is enabled
            // again.
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
            continue;
        }
        if (rb->hasMoveTarget_ || rb->hasMoveRotation_) {
            // When just one of position and rotation was asked for, the other target is the body's
            // present value, so its difference is zero.
            b2Vec2 target = rb->hasMoveTarget_ ? ToB2(rb->moveTarget_) : b->GetPosition();
            float angle = rb->hasMoveRotation_ ? UnwrapNear(rb->moveRotation_, b->GetAngle()) : b->GetAngle();
            // Box2D moves a body at most b2_maxTranslation per step: farther targets are jumps.
            bool reachable = b2Distance(target, b->GetPosition()) < 0.9f * b2_maxTranslation &&
                             std::fabs(angle - b->GetAngle()) < 0.9f * b2_maxRotation;
            if (b->GetType() == b2_kinematicBody && reachable) {
                // Sweep there within the step so that what is in the way gets pushed.
                rb->velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
                rb->angularVelocityBeforeMove_ = b->GetAngularVelocity();
                // The sweep's velocity is meant for this one step. A kinematic body keeps the
                // velocity it is given, so without the restore in FinishBodies it would glide on
                // past its target.
                rb->restoreAfterMove_ = true;
                // Distance over time: a target 0.1 units away with a `dt` of 0.02 gives 5 units
                // per second, which covers exactly that 0.1 in the step.
                b->SetLinearVelocity((1.0f / dt) * (target - b->GetPosition()));
                b->SetAngularVelocity((angle - b->GetAngle()) / dt);
            } else {
                b->SetTransform(target, angle);
                // SetTransform does not wake a sleeping body.
                if (b->GetType() != b2_staticBody) b->SetAwake(true);
            }
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
        }
        // Read after the sweep velocity is set, so the relative velocity reported for a contact
        // includes the speed of a moved kinematic body.
        rb->preStepVelocity_ = FromB2(b->GetLinearVelocity());
        rb->previousPosition_ = FromB2(b->GetPosition());
        rb->previousAngle_ = b->GetAngle();
    }
}

// Runs after the step: gives swept bodies their own velocity back, collects the bodies whose pose
// changed, then writes those poses to the transforms in a sorted order.
void PhysicsWorld2D::FinishBodies() {
    // Deeper objects first: a parent written after its child carries the child along,
    // exactly as a parent moved by code does.
    writeOrder_.clear();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        // This stands before the tests that skip a body, so a swept body gets its velocity back
        // even if it turns out not to need a write.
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
        // Counts the parents above the object: a root has depth 0, its grandchild depth 2, and the
        // sort below puts 2 before 0.
        int depth = 0;
        for (const SceneObject* o = rb->gameObject().parent(); o; o = o->parent()) ++depth;
        writeOrder_.emplace_back(depth, rb);
    }
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first > y.first;
        // Ties go by instance id, which keeps the order the same from run to step rather than
        // leaving it to the sort.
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
            // Blends the last two poses, so what is shown trails the body by up to a step; the
            // other mode runs ahead from the current pose by its velocity and may overshoot.
            pos = Vector2::LerpUnclamped(rb->previousPosition_, FromB2(b->GetPosition()), t);
            angle = rb->previousAngle_ + (b->GetAngle() - rb->previousAngle_) * t;
        } else {
            pos = FromB2(b->GetPosition()) + FromB2(b->GetLinearVelocity()) * (t * dt);
            angle = b->GetAngle() + b->GetAngularVelocity() * (t * dt);
        }
        rb->WritePoseToTransform(pos, angle);
        rb->showingInterpolated_ = true;
        // Taken after the write, so that RestoreInterpolated can tell this pose from one set by
        // code later.
        rb->interpolatedStamp_ = rb->transform().changeStamp();
    }
}

// Undoes Interpolate before the next steps, so that a shown pose is not taken for a real move of
// the object.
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

}  // namespace engine
