/*
 * Plays the pickup sound and hands the authored duration to the player; the sound plays even when
 * no player is given. CreatePool names this class, so its pools hand out gravity crystals.
 */
#include "world/GravityCrystalBehaviour.h"

#include "engine/reflect/Registry.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

ENGINE_REGISTER(GravityCrystalBehaviour, CrystalBehaviour) {
    type.Field("zeroGravityDuration", &GravityCrystalBehaviour::zeroGravityDuration);
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> GravityCrystalBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<GravityCrystalBehaviour>(templates);
}

void GravityCrystalBehaviour::OnPickup(PlayerBehaviour* player) {
    SoundEffects::PlaySound(SoundEffect::PlayerHitCrystalLarge, 1.0f);
    if (player) player->ApplyZeroGravity(zeroGravityDuration);
}

}  // namespace Tamsel
