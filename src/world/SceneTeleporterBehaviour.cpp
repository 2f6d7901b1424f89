/*
 * Turns a touch by the flying player into a delayed change of scene. OnPlayerHit does its checks
 * before it changes anything, then pauses the timer, holds the player and starts EnterRoutine,
 * which calls the stage mode after the delay. playerHitVelocity carries the entry speed between
 * the two.
 */
#include "world/SceneTeleporterBehaviour.h"

#include <algorithm>

#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "foundation/Layers.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "presentation/SpriteCollection.h"

namespace Tamsel {

namespace {
constexpr float kEnterDelay = 1.0f;
constexpr float kColliderOffAfterCatch = 4.0f;
}  // namespace

void SceneTeleporterBehaviour::OnPlayerHit(PlayerBehaviour* player) {
    if (!player || !player->isFlying() || !player->CanEnterSceneTeleporter(this)) return;
    // An arrival that leads nowhere lets the player fly through instead of holding it for nothing.
    if (target.scenePath.empty()) return;
    LevelGameMode* mode = LevelGameMode::main.get();
    if (!mode) {
        // Only a timed stage spans scenes (the tutorial has none to go to).
        if (!warnedNoStage)
            engine::Log::Warning("Scene teleporter '{}': no timed stage to carry", fullName());
        // Static, so one warning covers all scene teleporters.
        warnedNoStage = true;
        return;
    }
    // Saved ahead of the stasis, so it is the speed of the flight itself.
    playerHitVelocity = player->velocity();
    mode->levelTimerPaused = true;
    player->ApplyStasis(this, Blocking | Infinite, 0.0f, {}, {});
    StartRoutine(EnterRoutine());
    SoundEffects::PlaySound(SoundEffect::PlayerEnterTeleporter);
    // Four seconds outlast the one-second enter delay, so the circle is still off at the handover.
    StartDisableCollider(kColliderOffAfterCatch);
}

engine::Routine SceneTeleporterBehaviour::EnterRoutine() {
    co_await engine::WaitForSeconds{kEnterDelay};
    // Looked up again because the mode may have gone during the wait; the velocity is cleared only
    // after this call.
    if (LevelGameMode* mode = LevelGameMode::main.get()) mode->OnEnterSceneTeleporter(this);
    playerHitVelocity = {};
}

ENGINE_REGISTER(SceneTeleporterBehaviour::StageSceneReference, void) {
    type.Field("stageProfile", &SceneTeleporterBehaviour::StageSceneReference::stageProfile);
    type.Field("scenePath", &SceneTeleporterBehaviour::StageSceneReference::scenePath);
}
ENGINE_REGISTER(SceneTeleporterBehaviour, PortalBehaviour) {
    type.Field("target", &SceneTeleporterBehaviour::target);
}

}  // namespace Tamsel
