/*
 * Ties a component to a Box2D body that is created on first need and kept in agreement with the
 * transform. A change stamp other than syncedStamp_ means the transform was changed from outside,
 * and its pose is pushed into the body; poses written by the body record the new stamp themselves.
 * Settings live in fields too, so they can be set before a body exists and are applied when
 * EnsureBody makes one. Box2D forbids creating bodies while it steps, so a call that would need a
 * new one then returns a fallback or does nothing.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/reflect/Registry.h"

namespace engine {

ENGINE_REGISTER_ENUM(RigidbodyType2D, {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
ENGINE_REGISTER_ENUM(RigidbodyInterpolation2D, {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}});
ENGINE_REGISTER_ENUM(RigidbodySleepMode2D, {{"NeverSleep", 0}, {"StartAwake", 1}, {"StartAsleep", 2}});
ENGINE_REGISTER_ENUM(CollisionDetectionMode2D, {{"Discrete", 0}, {"Continuous", 1}});
ENGINE_REGISTER_ENUM(ForceMode2D, {{"Force", 0}, {"Impulse", 1}});

ENGINE_REGISTER(Rigidbody2D, Behaviour) {
    Rigidbody2D::Describe(type);
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& type) {
    type.Field("bodyType", &Rigidbody2D::bodyType_);
    type.Field("mass", &Rigidbody2D::mass_);
    type.Field("drag", &Rigidbody2D::drag_);
    type.Field("angularDrag", &Rigidbody2D::angularDrag_);
    type.Field("gravityScale", &Rigidbody2D::gravityScale_);
    type.Field("freezeRotation", &Rigidbody2D::freezeRotation_);
    type.Field("interpolation", &Rigidbody2D::interpolation_);
    type.Field("sleepMode", &Rigidbody2D::sleepMode_);
    type.Field("collisionDetectionMode", &Rigidbody2D::collisionDetection_);
    type.Field("sharedMaterial", &Rigidbody2D::sharedMaterial_);
}

namespace {
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        // Dynamic, and also any value outside the enum.
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Set first, so that EnsureBody cannot create a new body while this one is being taken down.
    // After OnDestroy has removed the body, DestroyBody returns at once.
    destroying_ = true;
    DestroyBody();
}

// Returns the body, creating it from the current transform and settings if there is none. The
// result is null during a Box2D step or once destruction has begun without a body, so callers must
// test it. It is const because plain getters create the body too.
b2Body* Rigidbody2D::EnsureBody() const {
    if (body_ || destroying_) return body_;
    auto* self = const_cast<Rigidbody2D*>(this);
    PhysicsWorld2D& pw = PhysicsWorld2D::Get();
    if (pw.world().IsLocked()) return nullptr;
    b2BodyDef def;
    def.type = ToBox2D(bodyType_);
    Vector2 p = PhysicsWorld2D::PlanePosition(transform());
    def.position.Set(p.x, p.y);
    def.angle = PhysicsWorld2D::PlaneAngle(transform());
    def.linearDamping = std::max(0.0f, drag_);
    def.angularDamping = std::max(0.0f, angularDrag_);
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = collisionDetection_ == CollisionDetectionMode2D::Continuous;
    def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    // A body made for a disabled component or inactive object exists but takes no part in the
    // simulation until OnEnable.
    def.enabled = enabled() && gameObject().activeInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(self);
    body_ = pw.world().CreateBody(&def);
    // The body was just placed from this transform, so the stamp marks the two as equal and the
    // next sync has nothing to do.
    self->syncedStamp_ = transform().changeStamp();
    self->previousPosition_ = p;
    self->previousAngle_ = def.angle;
    pw.AddBody(self);
    self->ApplyMass();
    return body_;
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    PhysicsWorld2D& pw = PhysicsWorld2D::Get();
    if (pw.world().IsLocked()) {
        Log::Error("Rigidbody2D on '{}' cannot leave the world during the physics step", gameObject().name());
        return;
    }
    // The colliders' shapes die with the body; they must not touch them again.
    std::vector<Collider2D*> attached;
    // The list is emptied into a local one, so the rebuilds below do not walk colliders_ while it
    // may change.
    attached.swap(colliders_);
    for (Collider2D* c : attached) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
    }
    pw.RemoveBody(this);
    pw.world().DestroyBody(body_);
    body_ = nullptr;
    // Colliders still in play move to the next body up, or to bodies of their own.
    for (Collider2D* c : attached)
        if (c->alive() && c->isActiveAndEnabled())
            c->Rebuild();
        else if (c->worldIndex_ >= 0)
            pw.RemoveCollider(c);
}

// Gives a dynamic body the chosen mass while keeping how its shapes spread it. A mass that is
// zero, negative or not finite acts as 1, though mass_ keeps the value as set.
void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes' densities, so repeated calls do not scale an already scaled
    // result.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float m = mass_ > 0.0f && std::isfinite(mass_) ? mass_ : 1.0f;
    if (md.mass > 0.0f) {
        // Keep the shapes' centre and spread, scaled to the chosen mass.
        float centred = md.I - md.mass * b2Dot(md.center, md.center);
        // Box2D gives inertia about the body's origin, so only the part about the centre scales by
        // the mass ratio and the offset is added back. With mass 2, inertia 5 and centre (1, 0),
        // the centred part is 3; for a chosen mass of 4 the result is 3 * 2 + 4 = 10.
        md.I = centred * (m / md.mass) + m * b2Dot(md.center, md.center);
    } else {
        // No shape mass to scale: the body becomes a point mass at its origin, and torque does not
        // turn it.
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::AdoptColliders() {
    // Colliders below us whose nearest body we are, now or since we appeared.
    for (Collider2D* c : GetComponentsInChildren<Collider2D>())
        if (c->isActiveAndEnabled() && c->rigidbody_ != this && c->NearestBody() == this) c->Rebuild();
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    if (!body_) return;
    // The body may date from before the component was disabled, so a transform moved since then is
    // taken over before the body rejoins the simulation.
    SyncFromTransform();
    body_->SetEnabled(true);
    AdoptColliders();
}

void Rigidbody2D::OnDisable() {
    // The body is kept, along with its velocity, and only leaves the simulation.
    if (body_ && !PhysicsWorld2D::Get().world().IsLocked()) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    destroying_ = true;
    DestroyBody();
}

void Rigidbody2D::RecordStamp() {
    syncedStamp_ = transform().changeStamp();
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_) return;
    uint64_t stamp = transform().changeStamp();
    // An equal stamp means nothing has touched the transform since the last sync, which keeps this
    // cheap enough to call from getters.
    if (stamp == syncedStamp_) return;
    syncedStamp_ = stamp;
    showingInterpolated_ = false;
    Vector2 p = PhysicsWorld2D::PlanePosition(transform());
    // Box2D angles count whole turns while the transform's do not. A body at 370 degrees whose
    // transform reads 10 gets 370 again, not a jump back by one turn.
    float angle = PhysicsWorld2D::UnwrapNear(PhysicsWorld2D::PlaneAngle(transform()), body_->GetAngle());
    const b2Vec2& cur = body_->GetPosition();
    // The stamp also changes for things the body does not have, such as depth; an equal pose must
    // not wake a sleeping body.
    if (cur.x == p.x && cur.y == p.y && std::fabs(body_->GetAngle() - angle) < 1e-6f) return;
    body_->SetTransform(b2Vec2(p.x, p.y), angle);
    // SetTransform does not wake a body by itself.
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

void Rigidbody2D::SyncIfMoved() const {
    if (body_ && transform().changeStamp() != syncedStamp_)
        const_cast<Rigidbody2D*>(this)->SyncFromTransform();
}

// Writes a plane pose while keeping the transform's depth and any tilt about x and y. An untilted
// rotation is rebuilt from the z angle alone, without a trip through Euler angles.
void Rigidbody2D::WritePoseToTransform(Vector2 position, float angleRadians) {
    Transform& t = transform();
    Vector3 old = t.position();
    Quaternion q = t.rotation();
    float degrees = angleRadians * Mathf::Rad2Deg;
    if (std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f) {
        t.SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
    } else {
        Vector3 e = q.eulerAngles();
        t.SetRotation(Quaternion::Euler(e.x, e.y, degrees));
    }
    t.SetPosition({position.x, position.y, old.z});
    // Recorded after both writes; otherwise the next sync would take the body's own pose for an
    // outside move.
    RecordStamp();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) return;
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(ToBox2D(type));
    // SetType makes Box2D recompute the mass from the shapes, so the chosen mass has to be put
    // back.
    ApplyMass();
}

Vector2 Rigidbody2D::position() const {
    if (!EnsureBody()) return PhysicsWorld2D::PlanePosition(transform());
    SyncIfMoved();
    const b2Vec2& p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!EnsureBody()) return;
    // Takes over a pending transform change first: the write below uses the body's angle and would
    // otherwise undo a rotation just set on the transform.
    SyncIfMoved();
    body_->SetTransform(b2Vec2(position.x, position.y), body_->GetAngle());
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    // The previous pose jumps along, so it does not keep the place the body was teleported from.
    previousPosition_ = position;
    WritePoseToTransform(position, body_->GetAngle());
}

float Rigidbody2D::rotation() const {
    if (!EnsureBody()) return PhysicsWorld2D::PlaneAngle(transform()) * Mathf::Rad2Deg;
    SyncIfMoved();
    return body_->GetAngle() * Mathf::Rad2Deg;
}

// The angle is not wrapped: after setting 720, the body holds two full turns and rotation() gives
// 720.
void Rigidbody2D::SetRotation(float degrees) {
    if (!EnsureBody()) return;
    SyncIfMoved();
    float angle = degrees * Mathf::Deg2Rad;
    body_->SetTransform(body_->GetPosition(), angle);
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    previousAngle_ = angle;
    const b2Vec2& p = body_->GetPosition();
    WritePoseToTransform({p.x, p.y}, angle);
}

Vector2 Rigidbody2D::velocity() const {
    if (!EnsureBody()) return {};
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!EnsureBody()) return;
    body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    if (!EnsureBody()) return 0.0f;
    return body_->GetAngularVelocity() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!EnsureBody()) return;
    body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    // Box2D gets no negative damping: -0.5 is stored in drag_ but applied as 0.
    if (body_) body_->SetLinearDamping(std::max(0.0f, drag));
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(std::max(0.0f, drag));
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        // Changing fixed rotation also resets the body's mass data, so the mass is applied again.
        ApplyMass();
    }
}

// StartAwake and StartAsleep differ only when the body is created; on an existing body both just
// allow sleep. NeverSleep also wakes it.
void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    sharedMaterial_ = std::move(material);
    // Each collider gets its own material set again, after sharedMaterial_ already holds the new
    // one.
    for (Collider2D* c : colliders_) c->SetSharedMaterial(c->sharedMaterial());
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    if (!EnsureBody()) return PhysicsWorld2D::PlanePosition(transform());
    SyncIfMoved();
    const b2Vec2& c = body_->GetWorldCenter();
    return {c.x, c.y};
}

// Taken about the body's origin, not its centre of mass, so an off-centre shape raises it.
float Rigidbody2D::inertia() const {
    return EnsureBody() ? body_->GetInertia() : 0.0f;
}

bool Rigidbody2D::IsSleeping() const {
    return EnsureBody() ? !body_->IsAwake() : false;
}

void Rigidbody2D::Sleep() {
    // Putting a body to sleep also clears its velocities and the forces gathered so far.
    if (EnsureBody()) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (EnsureBody() && body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

// An impulse changes the velocity at once, a force gathers until the next step. On a mass of 2, an
// impulse of 4 adds 2 to the speed; a force of 4 over a 0.02 second step adds 0.04. Both wake the
// body, and only dynamic bodies respond.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!EnsureBody()) return;
    b2Vec2 f(force.x, force.y);
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(f, true);
    else
        body_->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (!EnsureBody()) return;
    // The turning effect depends on the arm from the centre of mass to the point, so the body must
    // be where the transform is.
    SyncIfMoved();
    b2Vec2 f(force.x, force.y), p(position.x, position.y);
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(f, p, true);
    else
        body_->ApplyForce(f, p, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!EnsureBody()) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

// Only notes the target; neither the body nor the transform moves here, and a later call replaces
// an earlier one.
void Rigidbody2D::MovePosition(Vector2 position) {
    hasMoveTarget_ = true;
    moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    // Kept in radians, the unit of the body's angle: 90 becomes about 1.571.
    moveRotation_ = degrees * Mathf::Deg2Rad;
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    if (!EnsureBody()) return {};
    SyncIfMoved();
    // Adds the part due to spin: moving at (1, 0) and turning at 2 radians per second, a point 1
    // above the centre of mass has velocity (-1, 0).
    b2Vec2 v = body_->GetLinearVelocityFromWorldPoint(b2Vec2(worldPoint.x, worldPoint.y));
    return {v.x, v.y};
}

}  // namespace engine
