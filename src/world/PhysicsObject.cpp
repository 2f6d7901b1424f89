/*
 * Keeps a stage object's pose in a rigid body that it adds during component initialisation. Until
 * that body exists, reads and writes of the pose fall back to the base class. Afterwards writes
 * either go through the physics step or place the body directly, depending on body type, movement
 * and initialisation state.
 */
#include "world/PhysicsObject.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/DisallowComponentCombinationAttribute.h"

namespace Tamsel {

engine::Vector2 PhysicsObject::position() const {
    if (const engine::Rigidbody2D* rb = rigidbody()) return rb->position();
    return ObjectBehaviour::position();
}

float PhysicsObject::rotation() const {
    if (const engine::Rigidbody2D* rb = rigidbody()) return rb->rotation();
    return ObjectBehaviour::rotation();
}

bool PhysicsObject::movesByVelocity() const {
    const engine::Rigidbody2D* rb = rigidbody();
    // Until initialisation is complete this is false, so poses set during setup are placed
    // directly rather than becoming a sweep from the old pose.
    return rb && rb->isKinematic() && isDynamic() && componentsInitialized();
}

void PhysicsObject::SetPosition(engine::Vector2 p) {
    engine::Rigidbody2D* rb = rigidbody();
    if (!rb) {
        ObjectBehaviour::SetPosition(p);
    } else if (movesByVelocity()) {
        // The body reaches p in the next physics step, so position() read straight after this call
        // can still give the old pose.
        rb->MovePosition(p);
    } else {
        rb->SetPosition(p);
    }
}

void PhysicsObject::SetRotation(float degrees) {
    engine::Rigidbody2D* rb = rigidbody();
    if (!rb) {
        ObjectBehaviour::SetRotation(degrees);
    } else if (movesByVelocity()) {
        rb->MoveRotation(degrees);
    } else {
        rb->SetRotation(degrees);
    }
}

void PhysicsObject::Awake() {
    DisallowComponentCombinationAttribute::Check(this);
    ObjectBehaviour::Awake();
}

void PhysicsObject::InitializeComponents() {
    ObjectBehaviour::InitializeComponents();
    engine::Rigidbody2D* rb = gameObject().AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    rb->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    // From this assignment on, the pose accessors use the body instead of the base class.
    rigidbodyComponent = rb;
}

void PhysicsObject::PreSimulate() {
    ObjectBehaviour::PreSimulate();
    // A static body also fails the kinematic test in movesByVelocity, so later pose changes are
    // placed directly. Nothing in this class turns it kinematic again.
    if (engine::Rigidbody2D* rb = rigidbody(); rb && !isDynamic())
        rb->SetBodyType(engine::RigidbodyType2D::Static);
}

void PhysicsObject::OnObjectEnabled(bool enabled) {
    ObjectBehaviour::OnObjectEnabled(enabled);
    if (!enabled)
        if (engine::Rigidbody2D* rb = rigidbody()) rb->Sleep();
}

ENGINE_REGISTER(PhysicsObject, ObjectBehaviour) {
    DisallowComponentCombinationAttribute::Declare<PhysicsObject, engine::Rigidbody2D>();
}

}  // namespace Tamsel
