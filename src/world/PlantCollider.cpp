/*
 * Puts its scene object on the plant layer and passes an on/off switch through to the collider
 * found there, remembering the last requested state for when there is no collider.
 */
#include "world/PlantCollider.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/Registry.h"
#include "foundation/Layers.h"

namespace Tamsel {

void PlantCollider::Awake() {
    collider = GetComponent<engine::Collider2D>();
    gameObject().SetLayer(Layers::Plant);
    // Starts the remembered state from the collider's own setting.
    if (engine::Collider2D* c = collider.get()) colliderEnabledValue = c->enabled();
}

bool PlantCollider::colliderEnabled() const {
    if (const engine::Collider2D* c = collider.get()) return c->enabled();
    return colliderEnabledValue;
}

void PlantCollider::SetColliderEnabled(bool enabled) {
    colliderEnabledValue = enabled;
    if (engine::Collider2D* c = collider.get()) c->SetEnabled(enabled);
}

ENGINE_REGISTER(PlantCollider, Behaviour2D) {}

}  // namespace Tamsel
