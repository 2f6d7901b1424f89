/*
 * Shows the pick-up object and plays the large crystal's sound on collection; InitEntity hides
 * that object again, so a reused crystal starts without it.
 */
#include "world/LargeCrystalBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

ENGINE_REGISTER(LargeCrystalBehaviour, CrystalBehaviour) {
    type.Field("pickupAnimObject", &LargeCrystalBehaviour::pickupAnimObject);
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> LargeCrystalBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<LargeCrystalBehaviour>(templates);
}

void LargeCrystalBehaviour::InitEntity() {
    if (engine::SceneObject* o = pickupAnimObject.get()) o->SetActive(false);
    CrystalBehaviour::InitEntity();
}

// The pick-up object may be unset; the sound plays either way.
void LargeCrystalBehaviour::OnPickup(PlayerBehaviour*) {
    if (engine::SceneObject* o = pickupAnimObject.get()) o->SetActive(true);
    SoundEffects::PlaySound(SoundEffect::PlayerHitCrystalLarge, 1.0f);
}

}  // namespace Tamsel
