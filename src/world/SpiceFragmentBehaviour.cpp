/*
 * Turns a player or silk touch into one collected fragment for the running stage. InitEntity
 * rearms the fragment for each life from the pool, and both kinds of touch end in OnPlayerHit,
 * which reports the ability and gives the entity back.
 */
#include "world/SpiceFragmentBehaviour.h"

#include "data/Ability.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Registry.h"
#include "game/LevelGameMode.h"

namespace Tamsel {

ENGINE_REGISTER(SpiceFragmentBehaviour, EntityBehaviour) {
    type.Field("ability", &SpiceFragmentBehaviour::ability);
    type.Field("circleCollider", &SpiceFragmentBehaviour::circleCollider);
}

std::unique_ptr<EntityBehaviour::EntityPoolBase> SpiceFragmentBehaviour::CreatePool(
    const TemplateList& templates) {
    return MakeEntityPool<SpiceFragmentBehaviour>(templates);
}

void SpiceFragmentBehaviour::SetColliderEnabled(bool enabled) {
    if (engine::CircleCollider2D* c = circleCollider.get()) c->SetEnabled(enabled);
}

void SpiceFragmentBehaviour::InitEntity() {
    collected = false;
    SetColliderEnabled(true);
}

void SpiceFragmentBehaviour::OnPlayerHit(PlayerBehaviour*, bool, bool) {
    if (collected || !isEntityActive()) return;
    // Held off while it flies out of its burst.
    if (const engine::CircleCollider2D* c = circleCollider.get(); c && !c->enabled()) return;
    LevelGameMode* stage = LevelGameMode::main.get();
    if (!stage) {
        // Fragments count only in a timed stage (the tutorial has none).
        static bool warned = false;
        // The static flag is shared by all fragments, so repeated touches log the warning once and
        // leave the fragment uncollected.
        if (!warned) {
            warned = true;
            engine::Log::Warning("A spice fragment was touched outside a timed stage; it is not collected");
        }
        return;
    }
    // Set before the stage call and DestroyEntity, so a further touch in this life stops at the
    // first check.
    collected = true;
    stage->OnCollectSpiceFragment(ability.get());
    DestroyEntity();
}

void SpiceFragmentBehaviour::OnPlayerSilkHit(PlayerBehaviour* player) {
    OnPlayerHit(player, true, false);
}

}  // namespace Tamsel
