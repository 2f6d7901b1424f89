/*
 * Turns player contact into one of two outcomes. A body hit goes through Burst, and a silk hit
 * either becomes a body hit or snaps the silk, depending on the player's silkInvincible flag.
 */
#include "world/SpikePodBehaviour.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

ENGINE_REGISTER(SpikePodBehaviour, PodBase) {
    type.Field("animSpriteRenderer", &SpikePodBehaviour::animSpriteRenderer);
    type.Field("animSprite", &SpikePodBehaviour::animSprite);
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> SpikePodBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<SpikePodBehaviour>(templates);
}

void SpikePodBehaviour::OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool) {
    if (!isEntityActive()) return;
    // The pod leaves play only when Burst reports success; otherwise it stays active and can be
    // hit again.
    if (Burst(player, incrementCombo)) DestroyEntity();
}

void SpikePodBehaviour::OnPlayerSilkHit(PlayerBehaviour* player) {
    if (!isEntityActive()) return;
    if (player && player->silkInvincible) {
        OnPlayerHit(player, true, false);
        return;
    }
    // Reached with a null player too: the cut is heard, but there is no silk to snap.
    SoundEffects::PlaySound(SoundEffect::SpikePodCut, 1.0f);
    if (player) player->ForceSnapSilk();
}

}  // namespace Tamsel
