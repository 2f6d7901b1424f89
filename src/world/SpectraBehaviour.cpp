/*
 * Drives a seed through growth, filling and pick-up. InitializeComponents sets the starting state,
 * and FixedSimulate then advances growth, opening the collider and the pollen handle once full
 * grown. Simulate redraws the fill from the collected pollen and pulses the glow that OnSeedFill
 * switched on. OnSeedActivate ends the cycle: Disable closes the seed to pollen and schedules the
 * plant collider, then the game mode, player and linked trigger are told. Growth shows through the
 * fade value and pollen through the fill value, both pushed to sprite materials.
 */
#include "world/SpectraBehaviour.h"

#include <cmath>

#include "data/AssetList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Layers.h"
#include "foundation/Trigonometrics.h"
#include "game/PlayableGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "world/PlantCollider.h"
#include "world/TriggerSeed.h"

namespace Tamsel {

namespace {

void SetRendererFloat(engine::SpriteRenderer* r, int id, float value) {
    // The shared material is tested first, so a renderer without one is skipped.
    if (r && r->sharedMaterial()) r->material()->SetFloat(id, value);
}

void Spawn(const std::shared_ptr<engine::Template>& t, engine::Vector2 at) {
    if (t) engine::Instantiate(*t, engine::Vector3{at.x, at.y, 0.0f}, engine::Quaternion::identity());
}

}  // namespace

void SpectraBehaviour::InitializeComponents() {
    SeedBase::InitializeComponents();
    // The tree build resets scales; the sprites draw at the authored size.
    transform().SetLocalScale({localScale().x, localScale().y, 1.0f});
    // The radius is scaled once, here; FixedSimulate later moves the collider but does not resize
    // it.
    colliderHandle = TamselNative::NativePhysics::CreateCircleCollider(
        this, position(), triggerRadius * absoluteScale(), Layers::Object);
    StartGrowth(growProgress, isObjectFullGrown);
    // A seed that starts hidden keeps its collider off until growth finishes in FixedSimulate.
    colliderHandle.SetEnabled(growEnabled && startFullGrown);
    SetFade(growProgress);
    SetFill(0.0f);
    if (engine::SpriteRenderer* g = glowRenderer.get()) g->SetEnabled(false);
}

void SpectraBehaviour::OnSeedFinalize() {
    // A hidden spectra takes no pollen.
    if (handle) handle.SetState(startFullGrown ? 1 : 0);
}

void SpectraBehaviour::FixedSimulate() {
    colliderHandle.SetPosition(position());
    const GrowthStep step = StepGrowth(growProgress, growDelay, isObjectFullGrown, growSpeed);
    if (step == GrowthStep::Waiting) return;
    if (step == GrowthStep::FullGrown) {
        colliderHandle.SetEnabled(true);
        if (handle) handle.SetState(1);
    }
    // Also reached on the step that completes growth, so the last value still gets to the sprites.
    SetFade(growProgress);
}

void SpectraBehaviour::Simulate() {
    SeedBase::Simulate();
    if (engine::SpriteRenderer* g = glowRenderer.get(); g && glowEnabled && g->enabled()) {
        // The absolute value folds the sine into 0 to 1, a valid alpha, and gives two pulses per
        // sine period.
        glow = std::fabs(Trigonometrics::Sin(2.0f * engine::Time::levelTime()));
        engine::Color c = g->color();
        c.a = glow;
        g->SetColor(c);
    }
    const int required = pollenRequired();
    // A requirement of zero shows as empty instead of dividing by zero; 30 of 120 pollen gives
    // 0.25.
    SetFill(required > 0 ? static_cast<float>(pollenCollected) / static_cast<float>(required) : 0.0f);
}

void SpectraBehaviour::OnSeedPollenConsume() {
    SoundEffects::PlaySound(SoundEffect::SeedCharge);
}

void SpectraBehaviour::OnSeedFill() {
    SeedBase::OnSeedFill();
    glowEnabled = true;
    if (engine::SpriteRenderer* g = glowRenderer.get()) g->SetEnabled(true);
    if (AssetList::main) Spawn(AssetList::main->seedFullEffectTemplate, position());
}

void SpectraBehaviour::OnSeedActivate(PlayerBehaviour* player) {
    Disable();
    if (PlayableGameMode* mode = PlayableGameMode::main.get()) mode->OnCollectSpectra(this);
    if (player) player->ApplyStasis(position(), Blocking, 5.0f, {});
    SoundEffects::PlaySound(SoundEffect::PlayerHitSpectra);
    if (TriggerSeed* t = trigerSeed.get()) t->OnSeedActivate(false);
    if (AssetList::main) Spawn(AssetList::main->spectraGetAnimTemplate, position());
}

void SpectraBehaviour::SetPickedUp() {
    SetFill(1.0f);
    Disable();
}

// Shared by a real pick-up and by SetPickedUp, which thus reaches the taken state without the mode
// call, stasis, sound or effect.
void SpectraBehaviour::Disable() {
    StartRoutine(EnablePlantCollider(PlantGripDelay));
    if (engine::SpriteRenderer* g = glowRenderer.get()) g->SetEnabled(false);
    if (handle) handle.SetState(0);
    activated = true;
}

engine::Routine SpectraBehaviour::EnablePlantCollider(float delay) {
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    if (PlantCollider* c = plantCollider.get()) c->SetColliderEnabled(true);
}

void SpectraBehaviour::SetFade(float value) {
    for (const auto& ref : spriteRenderers) SetRendererFloat(ref.get(), fadeID, value);
}

void SpectraBehaviour::SetFill(float value) {
    // Kept even without a fill renderer, so fillShown still reports it.
    fillValue = value;
    SetRendererFloat(fillRenderer.get(), fillID, value);
}

ENGINE_REGISTER(SpectraBehaviour, SeedBase) {
    type.Field("spriteRenderers", &SpectraBehaviour::spriteRenderers);
    type.Field("glowRenderer", &SpectraBehaviour::glowRenderer);
    type.Field("fillRenderer", &SpectraBehaviour::fillRenderer);
    type.Field("plantCollider", &SpectraBehaviour::plantCollider);
    type.Field("growSpeed", &SpectraBehaviour::growSpeed);
    type.Field("growDelay", &SpectraBehaviour::growDelay);
}

}  // namespace Tamsel
