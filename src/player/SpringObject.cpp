/*
 * Simulates a chain of links whose angles spring back to the shape its points were authored in.
 * Build makes one child object per pair of neighbouring points and takes the rest angles from
 * them. FixedSimulate then walks from root to tip, turning a running direction by each link's
 * angle and moving a running position along it, so a bend near the root carries all later links
 * with it. Outside forces collect in externalForce and are used up by the next step.
 */
#include "player/SpringObject.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/Mathf2.h"

namespace Tamsel {

using engine::Vector2;

void SpringObject::Awake() {
    Build();
}

void SpringObject::Build() {
    segments.clear();
    if (springPoints.size() < 2) return;
    const int links = static_cast<int>(springPoints.size()) - 1;
    Vector2 p = TransformPosition(springPoints[0].position);
    Vector2 u = up();
    for (int i = 0; i < links; ++i) {
        const Vector2 n = TransformPosition(springPoints[static_cast<size_t>(i) + 1].position);
        engine::SceneObject* o = engine::SceneObject::Create("Link " + std::to_string(i), &gameObject());
        o->SetLayer(gameObject().layer());
        SpringSegment* link = o->AddComponent<SpringSegment>();
        link->SetPosition(p);
        const Vector2 d = (n - p).normalized();
        const float angle = Mathf2::AngleBetween(u, d);
        // Equal present and past angles mean that the chain starts at rest, with no speed for the
        // first step to pick up.
        link->theta = link->thetaRest = link->thetaPrev = link->thetaPrevPrev = angle;
        // A point on top of the next one has no direction: the link keeps the previous one.
        const Vector2 along = d.sqrMagnitude() > 0.0f ? d : u;
        link->SetUp(along);
        link->length = Vector2::Distance(n, p);
        // Only a direct child of the chain is moved, and it keeps its world pose. This has to come
        // after the link is placed and turned, or the object would be dragged along by that. The
        // last point starts no link, so an object named there stays where it is.
        if (engine::SceneObject* hung = springPoints[static_cast<size_t>(i)].gameObject.get())
            if (hung->transform().parent() == &transform())
                hung->transform().SetParent(&o->transform(), true);
        segments.emplace_back(link);
        u = along;
        p = n;
    }
    stiffnessStep = stiffnessMax - stiffnessMin;
    // One link is all root: no share to step by (and no division by zero).
    step = links > 1 ? 1.0f / static_cast<float>(links - 1) : 0.0f;
}

void SpringObject::FixedSimulate() {
    if (segments.empty()) {
        // Cleared here too, so that pushes do not pile up while there are no links.
        externalForce = Vector2::zero();
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    const Vector2 g = engine::Physics2D::gravity() * (rho * gravityScale) + externalForce;
    externalForce = Vector2::zero();
    Vector2 p = TransformPosition(springPoints[0].position);
    Vector2 u = up();
    float s = 0.0f;
    bool root = true;
    for (const auto& ref : segments) {
        SpringSegment* link = ref.get();
        // A link that is gone is passed over without advancing s or p, so the next one takes its
        // place in the chain.
        if (!link) continue;
        u = Mathf2::Rotate(u, link->theta);
        const Vector2 force = g * link->length;
        // Positive when the force turns the link clockwise, like the angles: a link pointing up
        // (0, 1) pushed to the right (1, 0) gives +1 before the length factors. The force acts at
        // the middle of the link, hence the half.
        const float torque = (u.y * force.x - u.x * force.y) * link->length * 0.5f;
        // Here s runs from 0 at the root to 1 at the tip. Three links with the default values get
        // stiffness 30, 25 and 20, and damping of about 1.68, 1.06 and 0.44. The clamp below keeps
        // a dampingDecay above 1 from turning damping into a push.
        const float k = stiffnessMin + (1.0f - s) * stiffnessStep;
        const float damping = std::max(0.0f, dampingValue * (1.0f - s * dampingDecay));
        const float extra = root ? additiveTheta : 0.0f;
        const float a = link->thetaPrev;
        link->thetaPrevPrev = a;
        link->thetaPrev = link->theta;
        // The speed is implied by theta - a, the change over the last step, so no velocity is
        // stored. The pose set below uses u from before this update, so a new angle shows one step
        // later.
        link->theta = 2.0f * link->theta - a +
                      dt * dt * (k * (link->thetaRest + extra - link->theta) + torque) -
                      dt * damping * (link->theta - a);
        link->SetPosition(p);
        link->SetUp(u);
        p += u * link->length;
        s += step;
        root = false;
    }
}

void SpringObject::Flip() {
    for (const auto& ref : segments) {
        if (SpringSegment* link = ref.get()) {
            // The past angles must change sign with the present one, because their difference is
            // the speed. Going from 0.28 to 0.30 becomes -0.28 to -0.30; with the past left at
            // 0.28 the next step would see a jump of -0.58.
            link->theta = -link->theta;
            link->thetaRest = -link->thetaRest;
            link->thetaPrev = -link->thetaPrev;
            link->thetaPrevPrev = -link->thetaPrevPrev;
        }
    }
}

// Scale first, then rotation, then offset; UntransformPosition undoes them in the reverse order. A
// negative scale mirrors the point.
Vector2 SpringObject::TransformPosition(Vector2 point) const {
    const engine::Vector3 scale = transform().lossyScale();
    return Mathf2::RotateDeg(Vector2(point.x * scale.x, point.y * scale.y), -rotation()) + position();
}

Vector2 SpringObject::UntransformPosition(Vector2 point) const {
    const engine::Vector3 scale = transform().lossyScale();
    const Vector2 turned = Mathf2::RotateDeg(point - position(), rotation());
    // A squashed axis has no inverse: that coordinate reads as 0.
    return {scale.x != 0.0f ? turned.x / scale.x : 0.0f, scale.y != 0.0f ? turned.y / scale.y : 0.0f};
}

}  // namespace Tamsel

using Tamsel::SpringObject;
using Tamsel::SpringPoint;
using Tamsel::SpringSegment;

ENGINE_REGISTER(SpringPoint, void) {
    type.Field("position", &SpringPoint::position);
    type.Field("gameObject", &SpringPoint::gameObject);
}

ENGINE_REGISTER(SpringSegment, Tamsel::Behaviour2D) {
    type.Field("theta", &SpringSegment::theta);
    type.Field("thetaRest", &SpringSegment::thetaRest);
    type.Field("length", &SpringSegment::length);
}

ENGINE_REGISTER(SpringObject, Tamsel::Behaviour2D) {
    type.Field("dampingValue", &SpringObject::dampingValue);
    type.Field("dampingDecay", &SpringObject::dampingDecay);
    type.Field("stiffnessMin", &SpringObject::stiffnessMin);
    type.Field("stiffnessMax", &SpringObject::stiffnessMax);
    type.Field("rho", &SpringObject::rho);
    type.Field("gravityScale", &SpringObject::gravityScale);
    type.Field("springPoints", &SpringObject::springPoints);
}
