/*
 * Answers questions about one contact from the receiver's side. The object and body accessors
 * return null when their collider is null. The contacts are a borrowed span, so a Collision2D must
 * not be used after the array behind it is gone.
 */
#include "engine/physics/Collision2D.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

Rigidbody2D* Collision2D::rigidbody() const {
    return collider_ ? collider_->attachedRigidbody() : nullptr;
}
Rigidbody2D* Collision2D::otherRigidbody() const {
    return otherCollider_ ? otherCollider_->attachedRigidbody() : nullptr;
}
SceneObject* Collision2D::gameObject() const {
    return collider_ ? &collider_->gameObject() : nullptr;
}
Transform* Collision2D::transform() const {
    return collider_ ? &collider_->transform() : nullptr;
}

const ContactPoint2D& Collision2D::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) throw IndexOutOfRangeException("Contact index out of range");
    return contacts_[static_cast<size_t>(index)];
}

int Collision2D::GetContacts(std::span<ContactPoint2D> out) const {
    // With 5 contacts and room for 2, the first 2 are copied and 2 is returned.
    size_t n = std::min(out.size(), contacts_.size());
    std::copy_n(contacts_.begin(), n, out.begin());
    return static_cast<int>(n);
}

}  // namespace engine
