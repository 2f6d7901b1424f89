/*
 * Ends a plain pod on its first successful burst, with body and silk hits sharing one path.
 */
#include "world/PodBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(PodBehaviour, PodBase) {}

std::unique_ptr<EntityBehaviour::EntityPoolBase> PodBehaviour::CreatePool(const TemplateList& templates) {
    return MakeEntityPool<PodBehaviour>(templates);
}

void PodBehaviour::OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool) {
    if (!isEntityActive()) return;
    // A refused burst leaves the pod alive and in play.
    if (Burst(player, incrementCombo)) DestroyEntity();
}

void PodBehaviour::OnPlayerSilkHit(PlayerBehaviour* player) {
    // Silk hits always ask for a combo increase.
    OnPlayerHit(player, true, false);
}

}  // namespace Tamsel
