/*
 * Holds the pollen count and the one-time opening that seeds share. ConsumePollen raises the count
 * and calls one of two hooks, OnSeedPollenConsume below the requirement or OnSeedFill on reaching
 * it. A later touch of the full seed goes through OnPlayerHit to OnSeedActivate. Derived seeds put
 * their behaviour in these hooks, and an override of OnSeedFill has to call the base to keep the
 * trigger events and particles.
 */
#include "world/SeedBase.h"

#include "data/AssetList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "foundation/DisallowComponentCombinationAttribute.h"
#include "foundation/Layers.h"
#include "foundation/Utility.h"
#include "game/PlayableGameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/TriggerSeed.h"

namespace Tamsel {

int SeedBase::pollenRequired() const {
    // A size category outside the mode's table falls back to the default as well.
    if (const PlayableGameMode* mode = PlayableGameMode::main.get())
        if (sizeCategory >= 0 && sizeCategory < static_cast<int>(mode->seedPollenCounts.size()))
            return mode->seedPollenCounts[static_cast<size_t>(sizeCategory)];
    return DefaultPollenRequired;
}

float SeedBase::ScaledRadius() const {
    // The world scale taken at creation: the tree build resets the transform's.
    return triggerRadius * absoluteScale();
}

void SeedBase::ConsumePollen(int count) {
    if (count <= 0 || isFull) return;
    pollenCollected += count;
    if (pollenCollected < pollenRequired()) {
        OnSeedPollenConsume();
        return;
    }
    // Surplus is dropped: 95 plus 10 with 100 required ends at 100. isFull is set before the hook,
    // so pollen fed from inside it is ignored.
    pollenCollected = pollenRequired();
    isFull = true;
    OnSeedFill();
}

void SeedBase::FireEvents() {
    // Passes true for the replay, where the fade-out of a fresh opening passes false.
    for (const ObjectEvent& e : onFilledEvents) e.Fire(true);
}

void SeedBase::SetParticlesEnabled(bool enabled) {
    if (enabled == particlesEnabled) return;
    particlesEnabled = enabled;
    if (engine::SceneObject* p = fullParticles.get()) p->SetActive(enabled);
}

void SeedBase::OnSeedFill() {
    if (TriggerSeed* t = trigerSeed.get()) t->OnSeedFill();
    SetParticlesEnabled(true);
}

void SeedBase::Awake() {
    // Throws (and disables this component) on a forbidden pairing; the creation stops there.
    DisallowComponentCombinationAttribute::CheckComponentCombinations(this);
    ObjectBehaviour::Awake();
}

void SeedBase::InitializeObject() {
    ObjectBehaviour::InitializeObject();
    const AssetList* registry = AssetList::main.get();
    if (!registry || !registry->objectAppealParticlesTemplate) return;
    engine::SceneObject* p = engine::Instantiate(*registry->objectAppealParticlesTemplate, &gameObject());
    if (!p) return;
    Utility::SetIdentity(&p->transform());
    fullParticles = engine::Ref<engine::SceneObject>(p);
    p->SetActive(false);
    // Flag and instance must start out equal, because SetParticlesEnabled returns early when the
    // flag already matches.
    particlesEnabled = false;
}

void SeedBase::InitializeComponents() {
    ObjectBehaviour::InitializeComponents();
    gameObject().SetLayer(Layers::Object);
    if (!trigerSeed) trigerSeed = GetComponent<TriggerSeed>();
}

void SeedBase::Simulate() {
    // The handle is unset until the seed has been registered with the pollen system.
    if (handle) handle.SetPosition(position());
}

void SeedBase::OnPlayerHit(PlayerBehaviour* player) {
    if (!player || !player->isFlying() || !isFull || activated) return;
    // Set before the hook runs, so a second touch during or after it returns above.
    activated = true;
    if (handle) handle.SetState(0);
    OnSeedActivate(player);
    SetParticlesEnabled(false);
}

ENGINE_REGISTER(SeedBase, ObjectBehaviour) {
    type.Field("sizeCategory", &SeedBase::sizeCategory);
    type.Field("pollenCollected", &SeedBase::pollenCollected);
    type.Field("triggerRadius", &SeedBase::triggerRadius);
    type.Field("onFilledEvents", &SeedBase::onFilledEvents);
    type.Field("activated", &SeedBase::activated);
    type.Field("trigerSeed", &SeedBase::trigerSeed);
}

}  // namespace Tamsel
