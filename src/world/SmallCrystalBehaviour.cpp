/*
 * Gives the shared crystal behaviour its own pool type and pick-up sound; the rest comes from
 * CrystalBehaviour, and no further fields are registered.
 */
#include "world/SmallCrystalBehaviour.h"

#include "engine/reflect/Registry.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

ENGINE_REGISTER(SmallCrystalBehaviour, CrystalBehaviour) {}

std::unique_ptr<EntityBehaviour::EntityPoolBase> SmallCrystalBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<SmallCrystalBehaviour>(templates);
}

void SmallCrystalBehaviour::OnPickup(PlayerBehaviour*) {
    SoundEffects::PlaySound(SoundEffect::PlayerHitCrystalSmall, 1.0f);
}

}  // namespace Tamsel
