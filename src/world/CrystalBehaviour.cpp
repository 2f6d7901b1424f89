/*
 * Handles one life of a pooled crystal. InitEntity resets it, and touch and silk contacts both end
 * in OnPlayerHit, which takes the crystal once, lets the derived kind react through OnPickup, then
 * adds to the stage tally and the progress. After that the crystal is destroyed at once, or its
 * body is swapped for a flash and it goes two seconds later; InitEntity undoes that swap for the
 * next life.
 */
#include "world/CrystalBehaviour.h"

#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/LevelGameMode.h"

namespace Tamsel {

ENGINE_REGISTER(CrystalBehaviour, EntityBehaviour) {
    type.Field("crystalValue", &CrystalBehaviour::crystalValue);
    type.Field("spriteRenderer", &CrystalBehaviour::spriteRenderer);
    type.Field("pickupSprite", &CrystalBehaviour::pickupSprite);
    type.Field("pickupAnim", &CrystalBehaviour::pickupAnim);
    type.Field("circleCollider", &CrystalBehaviour::circleCollider);
    type.Field("canAbsorb", &CrystalBehaviour::canAbsorb);
}

void CrystalBehaviour::SetColliderEnabled(bool enabled) {
    if (engine::CircleCollider2D* c = circleCollider.get()) c->SetEnabled(enabled);
}

void CrystalBehaviour::ShowRenderer(engine::SpriteRenderer* renderer, bool show) {
    if (!renderer) return;
    // A renderer on the crystal's own object is only disabled, since deactivating that object
    // would switch off the whole crystal.
    if (&renderer->gameObject() == &gameObject())
        renderer->SetEnabled(show);
    else
        renderer->gameObject().SetActive(show);
}

void CrystalBehaviour::InitEntity() {
    collectedValue = false;
    // A reused crystal must not keep the pull of the pattern that dropped it last time.
    canAbsorb = false;
    // Only a crystal with a flash had its sprites swapped by OnPlayerHit, so only that kind needs
    // them put back.
    if (pickupSprite) {
        SetColliderEnabled(true);
        ShowRenderer(pickupSprite.get(), false);
        ShowRenderer(spriteRenderer.get(), true);
    }
}

void CrystalBehaviour::OnPlayerHit(PlayerBehaviour* player, bool, bool) {
    // The collector's flag holds for the two seconds of the flash, when the entity still exists
    // but must not count again.
    if (collectedValue || !isEntityActive()) return;
    // Held off while it flies out of a burst or a pattern.
    if (const engine::CircleCollider2D* c = circleCollider.get(); c && !c->enabled()) return;
    // Set before OnPickup, so a second contact raised from inside it cannot count twice.
    collectedValue = true;
    OnPickup(player);
    // Outside a timed stage there is no tally, yet the pick-up and the progress key still go
    // through.
    if (LevelGameMode* stage = LevelGameMode::main.get()) stage->crystalCollected += crystalValue;
    if (SaveState* save = SaveState::main()) save->progress.Achieve(ProgressKey::FIRST_CRYSTAL_TOUCH);
    if (!pickupSprite) {
        DestroyEntity();
        return;
    }
    SetColliderEnabled(false);
    ShowRenderer(spriteRenderer.get(), false);
    ShowRenderer(pickupSprite.get(), true);
    // Plays from the start: the controller set again starts over in its default state.
    if (engine::Animator* anim = pickupAnim.get())
        anim->SetRuntimeAnimatorController(anim->runtimeAnimatorController());
    // The delay leaves the flash time to play before the entity goes.
    DestroyEntity(2.0f);
}

void CrystalBehaviour::OnPlayerSilkHit(PlayerBehaviour* player) {
    // Shares the touch path, so the once-only and collider checks apply to silk as well.
    OnPlayerHit(player, true, false);
}

}  // namespace Tamsel
