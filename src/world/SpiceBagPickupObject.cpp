/*
 * Lets a tap released over the bag destroy its object, provided CanOpen agrees at that moment.
 */
#include "world/SpiceBagPickupObject.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "foundation/GameInputBehaviour.h"
#include "game/MenuGameMode.h"

namespace Tamsel {

bool SpiceBagPickupObject::CanOpen() {
    if (GameInputBehaviour::CheckUI() || GameInputBehaviour::HasDragged()) return false;
    if (GameMode::main && GameMode::main->gamePaused()) return false;
    // A missing menu mode counts as a refusal, as does a gate animation still playing; the pause
    // test above applies only when a game mode exists.
    const MenuGameMode* mode = MenuGameMode::main.get();
    return mode && !mode->stageGateAnimationPlaying();
}

void SpiceBagPickupObject::OnPointerUp(bool overCollider) {
    if (!overCollider || !CanOpen()) return;
    engine::Object::Destroy(&gameObject());
}

ENGINE_REGISTER(SpiceBagPickupObject, Behaviour2D) {
    type.Field("stageGate", &SpiceBagPickupObject::stageGate);
}

}  // namespace Tamsel
