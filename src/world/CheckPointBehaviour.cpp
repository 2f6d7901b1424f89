/*
 * Takes a checkpoint from growing, through waiting, to collected. FixedSimulate advances the
 * growth and switches the touch circle on when it completes, Simulate pulses the glow, and
 * OnPlayerHit collects it through SetPickedUp. The pickedUp flag is the one-way switch: once set,
 * growth, glow and further hits all stop, and the only thing still to come is the delayed plant
 * collider. InitializeComponents has to run first, since it creates the circle the others move and
 * toggle.
 */
#include "world/CheckPointBehaviour.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Layers.h"
#include "foundation/Trigonometrics.h"
#include "game/PlayableGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "world/PlantCollider.h"

namespace Tamsel {

void CheckPointBehaviour::InitializeComponents() {
    ObjectBehaviour::InitializeComponents();
    // The tree build resets scales; the sprites draw at the size the circle has.
    transform().SetLocalScale({localScale().x, localScale().y, 1.0f});
    gameObject().SetLayer(Layers::Object);
    StartGrowth(growProgress, isObjectFullGrown);
    // The engine circle only gives the size: the player's native sweep finds the checkpoint.
    const engine::CircleCollider2D* circle = circleCollider.get();
    // The radius is in world units: an authored 0.5 at scale 2 gives 1. With no authored collider
    // 0.5 stands in.
    const float radius = (circle ? circle->radius() : 0.5f) * absoluteScale();
    if (engine::CircleCollider2D* c = circleCollider.get()) c->SetEnabled(false);
    colliderHandle =
        TamselNative::NativePhysics::CreateCircleCollider(this, position(), radius, Layers::Object);
    // A checkpoint that starts full grown can be touched at once; one already picked up stays off.
    SetCollider(isObjectFullGrown && !pickedUp);
    SetFade(growProgress);
    SetGlow(0.0f);
}

void CheckPointBehaviour::FixedSimulate() {
    // Comes before the early return, so the circle keeps following the object even after
    // collection.
    colliderHandle.SetPosition(position());
    if (pickedUp) return;
    const GrowthStep step = StepGrowth(growProgress, growDelay, isObjectFullGrown, growSpeed);
    if (step == GrowthStep::Waiting) return;
    // The step that completes the growth is what opens the checkpoint to touch.
    if (step == GrowthStep::FullGrown) SetCollider(true);
    SetFade(growProgress);
}

void CheckPointBehaviour::Simulate() {
    const engine::SpriteRenderer* body = spriteRenderer.get();
    if (pickedUp || !isObjectFullGrown || !body || !body->isVisible()) return;
    // The absolute value folds the sine into 0 to 1, so the alpha never goes negative and the glow
    // peaks twice per sine period.
    SetGlow(std::fabs(Trigonometrics::Sin(2.0f * engine::Time::levelTime())));
}

void CheckPointBehaviour::OnPlayerHit(PlayerBehaviour* player) {
    if (pickedUp) return;
    // Marks it collected before the mode and the player are told, so another contact arriving
    // during those calls returns at the check above. Collection goes through even when there is no
    // mode or no player.
    SetPickedUp();
    if (PlayableGameMode* mode = PlayableGameMode::main.get()) mode->OnCollectCheckPoint(this);
    if (player) player->ApplyCheckPoint(this, Blocking, 1.0f, {}, {});
    SoundEffects::PlaySound(SoundEffect::PlayerHitSpectra);
}

void CheckPointBehaviour::SetPickedUp() {
    SetCollider(false);
    StartRoutine(EnablePlantCollider());
    // From here FixedSimulate returns early, so growth can no longer switch the circle back on.
    pickedUp = true;
    SetGlow(0.0f);
    if (engine::SpriteRenderer* inner = innerSprite.get()) inner->SetEnabled(false);
    // No longer follows its tree's growth.
    overrideParentGrow = true;
    growEnabled = true;
    startFullGrown = true;
    // Growth has stopped, so a checkpoint collected at, say, 0.4 would otherwise stay partly
    // faded.
    SetFade(1.0f);
    if (engine::Animator* a = animator.get()) a->SetTrigger("Stop");
}

engine::Routine CheckPointBehaviour::EnablePlantCollider() {
    // Scaled time, so the delay stands still while the game is paused.
    co_await engine::WaitForSeconds{PlantGripDelay};
    if (PlantCollider* c = plantCollider.get()) c->SetColliderEnabled(true);
}

std::string CheckPointBehaviour::GetName() const {
    return gameObject().name();
}

// Keeps colliderOn in step with the native circle, as colliderEnabled() answers from the flag;
// switch the circle through here only.
void CheckPointBehaviour::SetCollider(bool on) {
    colliderOn = on;
    colliderHandle.SetEnabled(on);
}

void CheckPointBehaviour::SetFade(float value) {
    // The glow sprite is left out because its alpha belongs to SetGlow. A renderer without a
    // material is skipped.
    for (engine::SpriteRenderer* r : {spriteRenderer.get(), innerSprite.get()})
        if (r && r->sharedMaterial()) r->material()->SetFloat(fadeID, value);
}

void CheckPointBehaviour::SetGlow(float value) {
    glow = value;
    if (engine::SpriteRenderer* g = glowRenderer.get()) {
        // Reads the colour back first so that only the alpha changes and the authored tint stays.
        engine::Color c = g->color();
        c.a = value;
        g->SetColor(c);
    }
}

ENGINE_REGISTER(CheckPointBehaviour, ObjectBehaviour) {
    // The registered name differs from the member's, so renaming the member must leave this string
    // alone.
    type.Field("uniqueID", &CheckPointBehaviour::id);
    type.Field("spriteRenderer", &CheckPointBehaviour::spriteRenderer);
    type.Field("glowRenderer", &CheckPointBehaviour::glowRenderer);
    type.Field("plantCollider", &CheckPointBehaviour::plantCollider);
    type.Field("circleCollider", &CheckPointBehaviour::circleCollider);
    type.Field("innerSprite", &CheckPointBehaviour::innerSprite);
    type.Field("animator", &CheckPointBehaviour::animator);
    type.Field("growSpeed", &CheckPointBehaviour::growSpeed);
    type.Field("growDelay", &CheckPointBehaviour::growDelay);
}

}  // namespace Tamsel
