#pragma once
// What a contact hook receives. Normals point from the other collider towards the receiver;
// the relative velocity is the other body's velocity minus the receiver's, as both were
// before the solver answered the contact.

#include <span>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.0f;  // negative while the shapes overlap
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
    Vector2 relativeVelocity;
    Collider2D* collider = nullptr;       // the other one
    Collider2D* otherCollider = nullptr;  // the receiver's
};

class Collision2D {
public:
    static constexpr int kMaxContacts = 32;

    Collision2D(Collider2D* collider, Collider2D* otherCollider, Vector2 relativeVelocity,
                std::span<const ContactPoint2D> contacts)
        : collider_(collider),
          otherCollider_(otherCollider),
          relativeVelocity_(relativeVelocity),
          contacts_(contacts) {}

    // The collider that was hit, and the receiver's own.
    Collider2D* collider() const { return collider_; }
    Collider2D* otherCollider() const { return otherCollider_; }
    Rigidbody2D* rigidbody() const;
    Rigidbody2D* otherRigidbody() const;
    SceneObject* gameObject() const;
    Transform* transform() const;
    Vector2 relativeVelocity() const { return relativeVelocity_; }

    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // Throws IndexOutOfRangeException outside 0 .. contactCount - 1.
    const ContactPoint2D& GetContact(int index) const;
    // Copies as many contacts as fit; returns how many were written.
    int GetContacts(std::span<ContactPoint2D> out) const;
    std::span<const ContactPoint2D> contacts() const { return contacts_; }

private:
    Collider2D* collider_;
    Collider2D* otherCollider_;
    Vector2 relativeVelocity_;
    std::span<const ContactPoint2D> contacts_;
};

}  // namespace engine
