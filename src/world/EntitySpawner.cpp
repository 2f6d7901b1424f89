/*
 * Builds its circular trigger in code at start and, on the player's entry, switches the circle off
 * before instantiating the template, so the collider's enabled flag doubles as the record of
 * having fired.
 */
#include "world/EntitySpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(EntitySpawner, TriggerBehaviour) {
    type.Field("triggerRadius", &EntitySpawner::triggerRadius);
    type.Field("entity", &EntitySpawner::entity);
}

void EntitySpawner::Start() {
    auto* c = gameObject().AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(triggerRadius);
    // Decided once, here: a template assigned after Start does not switch the circle on.
    c->SetEnabled(static_cast<bool>(entity));
    triggerCollider = c;
}

void EntitySpawner::OnPlayerEnter(PlayerBehaviour*) {
    engine::CircleCollider2D* c = triggerCollider.get();
    // Once: a later entry finds the trigger off.
    if (!c || !c->enabled()) return;
    c->SetEnabled(false);
    if (entity) spawnedObject = engine::Instantiate(*entity);
}

}  // namespace Tamsel
