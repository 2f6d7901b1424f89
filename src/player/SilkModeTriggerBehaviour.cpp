/*
 * Runs an anchor object that arms the player's silk mode until it is used up. Attaching moves Idle
 * to Active and arms the player; detaching moves Active back to Idle, or on to Despawning once
 * OnPlayerActivate has run. Since arming needs Idle and nothing here leaves Despawning, a used
 * trigger stays used. The same used-up flag keeps the particles off when the object becomes
 * visible again.
 */
#include "player/SilkModeTriggerBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Layers.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SpriteCollection.h"

namespace Tamsel {

ENGINE_REGISTER_ENUM(SilkModeTriggerBehaviour::State, {{"Idle", 0}, {"Active", 1}, {"Despawning", 2}});

ENGINE_REGISTER(SilkModeTriggerBehaviour, ObjectBehaviour) {
    using T = SilkModeTriggerBehaviour;
    type.Field("triggerRadius", &T::triggerRadius);
    type.Field("sprite", &T::sprite);
    type.Field("particles", &T::particles);
    type.Field("animator", &T::animator);
    type.Method("OnPlayerActivate", &T::OnPlayerActivate);
}

void SilkModeTriggerBehaviour::InitializeComponents() {
    ObjectBehaviour::InitializeComponents();
    // On the plant layer, so the player's plant sweep finds it and anchors to it.
    gameObject().SetLayer(Layers::Plant);
    // Made once; a tree built again (a second stage set-up) resizes the circle it has.
    const float radius = triggerRadius * absoluteScale();
    if (colliderHandle)
        colliderHandle.SetRadius(radius);
    else
        colliderHandle =
            TamselNative::NativePhysics::CreateCircleCollider(this, position(), radius, Layers::Plant);
}

void SilkModeTriggerBehaviour::FixedSimulate() {
    ObjectBehaviour::FixedSimulate();
    colliderHandle.SetPosition(position());
}

void SilkModeTriggerBehaviour::OnPlayerAttached(PlayerBehaviour* player) {
    if (state == State::Idle) {
        state = State::Active;
        if (player) player->ActivateSilkMode();
    }
    ObjectBehaviour::OnPlayerAttached(player);
}

void SilkModeTriggerBehaviour::OnPlayerDetached(PlayerBehaviour* player) {
    // Being used up does not change the state at once; it changes here, when the player lets go.
    // Attach, launch, detach gives Active, Active, Despawning, while attach and detach without a
    // launch gives Active, Idle, and the trigger can arm again.
    if (state == State::Active) state = wasActivatedValue ? State::Despawning : State::Idle;
    ObjectBehaviour::OnPlayerDetached(player);
}

void SilkModeTriggerBehaviour::OnObjectVisible(bool visible) {
    ObjectBehaviour::OnObjectVisible(visible);
    colliderHandle.SetEnabled(visible);
    SetEmission(visible && !wasActivatedValue);
}

void SilkModeTriggerBehaviour::OnPlayerActivate() {
    if (wasActivatedValue) return;
    // Index 1 needs at least two sprites; with fewer there is nothing to hide and the steps below
    // still run.
    if (SpriteCollection* s = sprite.get(); s && s->sprites.size() > 1)
        if (engine::SpriteRenderer* second = s->sprites[1].get()) second->SetEnabled(false);
    SetEmission(false);
    wasActivatedValue = true;
    if (engine::Animator* a = animator.get()) a->SetTrigger("Stop");
}

void SilkModeTriggerBehaviour::SetEmission(bool on) {
    engine::ParticleSystem* p = particles.get();
    if (!p) return;
    // Play and Stop are called only on a change, so asking twice for the same thing leaves the
    // system as it is.
    if (on && !p->isEmitting())
        p->Play();
    else if (!on && p->isEmitting())
        p->Stop(false);
}

}  // namespace Tamsel
