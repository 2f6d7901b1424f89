/*
 * Tracks the pods in play and turns a player's hit into pollen and combo rewards. Pods join the
 * shared list in InitEntity and leave it in CleanupEntity, and both the pod queries and the chain
 * detonation read that list. Burst hands out the rewards but leaves destroying the pod to its
 * caller.
 */
#include "world/PodBase.h"

#include <algorithm>

#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "game/GameMode.h"
#include "game/LevelGameMode.h"
#include "game/PlayableGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/PoolAnimatorManager.h"
#include "presentation/SoundEffects.h"
#include "world/CrystalComboSpawn.h"

namespace Tamsel {

ENGINE_REGISTER(PodBase, EnemyBehaviour) {
    type.Field("speed", &PodBase::speed);
    type.Field("spawnPollen", &PodBase::spawnPollen);
}

std::vector<PodBase*> PodBase::GetActivePods() {
    std::vector<PodBase*> pods;
    pods.reserve(activePods.size());
    for (const auto& ref : activePods)
        if (PodBase* pod = ref.get()) pods.push_back(pod);
    return pods;
}

void PodBase::InitEntity() {
    EnemyBehaviour::InitEntity();
    activePods.emplace_back(this);
}

void PodBase::CleanupEntity() {
    EnemyBehaviour::CleanupEntity();
    // Expired references are swept out along with this pod.
    std::erase_if(activePods, [this](const engine::Ref<PodBase>& ref) { return !ref || ref.get() == this; });
}

void PodBase::OnSpawn(engine::Vector2 direction) {
    baseVelocity = direction * speed;
    const GameMode* mode = GameMode::main.get();
    SetVelocity(baseVelocity * (mode ? mode->podSpeedRatio() : 1.0f));
}

void PodBase::FixedSimulate() {
    const GameMode* mode = GameMode::main.get();
    // Recomputed from baseVelocity each step, so a changed speed ratio takes effect at once and
    // never compounds.
    SetVelocity(baseVelocity * (mode ? mode->podSpeedRatio() : 1.0f));
}

bool PodBase::Burst(PlayerBehaviour* player, bool incrementCombo) {
    PlayableGameMode* playable = PlayableGameMode::main.get();
    if (!playable) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            engine::Log::Warning("A pod was hit outside a playable stage; it does not burst");
        }
        return false;
    }
    const engine::Vector2 at = position();
    if (!onPlayerHitPod.empty()) onPlayerHitPod.Invoke(at);

    playable->SpawnPollenRandomCombo(at, spawnPollen, incrementCombo,
                                     player && player->pollenActivateOnSpawn);
    // Read after the spawn that receives incrementCombo, so an increase made there counts for this
    // burst. Without a player the combo is 1.
    const int combo = player ? player->GetCombo(ComboType::Pod) : 1;

    if (const GameSettings* settings = GameSettings::main.get()) {
        // The floor of 1 prevents a modulo by zero. With an interval of 5, combos 5, 10 and 15
        // spawn crystals.
        const int interval = std::max(1, settings->comboCrystalInterval);
        if (combo % interval == 0 && playable->isCrystalComboEnabled())
            CrystalComboSpawn::Spawn(at, 0.0f, settings->comboCrystalCount);
    }
    if (player && player->podComboDetonate && combo % std::max(1, player->podDetonateComboRequired) == 0)
        DetonateOnScreen(this);
    if (player && player->extendTimeOnPodHit > 0.0f)
        if (LevelGameMode* stage = LevelGameMode::main.get())
            stage->SetLevelTimer(stage->levelTimer() + player->extendTimeOnPodHit);
    spiceFragmentDrop.Spawn(at);
    SoundEffects::PlaySound(SoundEffect::PlayerHitPod, 1.0f);
    if (PoolAnimatorManager* effect = playable->GetPodExplosionPoolWithCombo(combo)) effect->Play(at);
    return true;
}

void PodBase::DetonateOnScreen(const PodBase* invoker) {
    GameMode* mode = GameMode::main.get();
    const CameraBehaviour* camera = CameraBehaviour::main.get();
    if (!mode || !camera || !GameSettings::main) return;
    const float r = GameSettings::main->podDetonateRadius;
    const engine::Vector2 c = camera->position();
    PoolAnimatorManager* effect = nullptr;
    // Detonated pods share the last explosion pool in the list, whatever the combo; with no pools
    // they burst without an effect.
    if (const PlayableGameMode* playable = PlayableGameMode::main.get())
        if (!playable->poolPodExplosions().empty()) effect = playable->poolPodExplosions().back().get();
    // Iterates over a copy because CleanupEntity erases from activePods, which would invalidate a
    // loop over the list itself.
    for (const engine::Ref<PodBase>& ref : std::vector<engine::Ref<PodBase>>(activePods)) {
        PodBase* pod = ref.get();
        if (!pod || pod == invoker || !pod->isEntityActive()) continue;
        const engine::Vector2 at = pod->position();
        // Squared distances avoid a root, and the edge is excluded: with radius 5, a pod offset by
        // (3, 4) gives 25 > 25, which is false, so it stays.
        if (!(r * r > (at - c).sqrMagnitude())) continue;
        mode->SpawnPollenRandomCombo(at, pod->spawnPollen, false, false);
        pod->DestroyEntity();
        if (effect) effect->Play(at);
    }
}

}  // namespace Tamsel
