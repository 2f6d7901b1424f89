/*
 * Routes pose and velocity through the object's 2D body. The accessors ask rigidbody() on every
 * call, and the pose falls back to Behaviour2D when there is no body. Awake fills the stored
 * reference, adding a body when the object has none.
 */
#include "foundation/PhysicsBehaviour2D.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(PhysicsBehaviour2D, Behaviour2D) {}

void PhysicsBehaviour2D::Awake() {
    engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    if (!body) body = gameObject().AddComponent<engine::Rigidbody2D>();
    rigidbodyComponent = body;
}

// The looked-up body is not stored, so the component search repeats on every call until Awake has
// set the reference.
engine::Rigidbody2D* PhysicsBehaviour2D::rigidbody() const {
    if (engine::Rigidbody2D* body = rigidbodyComponent.get()) return body;
    // Asked before creation (or after the body was removed): the object's own body, if any.
    return GetComponent<engine::Rigidbody2D>();
}

engine::Vector2 PhysicsBehaviour2D::position() const {
    engine::Rigidbody2D* body = rigidbody();
    return body ? body->position() : Behaviour2D::position();
}

// Writes to the same place position() reads from, so the two agree with or without a body.
void PhysicsBehaviour2D::SetPosition(engine::Vector2 position) {
    if (engine::Rigidbody2D* body = rigidbody())
        body->SetPosition(position);
    else
        Behaviour2D::SetPosition(position);
}

float PhysicsBehaviour2D::rotation() const {
    engine::Rigidbody2D* body = rigidbody();
    return body ? body->rotation() : Behaviour2D::rotation();
}

void PhysicsBehaviour2D::SetRotation(float degrees) {
    if (engine::Rigidbody2D* body = rigidbody())
        body->SetRotation(degrees);
    else
        Behaviour2D::SetRotation(degrees);
}

engine::Vector2 PhysicsBehaviour2D::velocity() const {
    engine::Rigidbody2D* body = rigidbody();
    return body ? body->velocity() : engine::Vector2{};
}

void PhysicsBehaviour2D::SetVelocity(engine::Vector2 velocity) {
    // Without a body the value is dropped, and velocity() goes on giving zero.
    if (engine::Rigidbody2D* body = rigidbody()) body->SetVelocity(velocity);
}

}  // namespace Tamsel
