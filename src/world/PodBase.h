#pragma once
// Pods: the stage's pollen sources. Pooled entities drifting straight across the view that burst
// into pollen when the player touches them; a burst feeds the pod combo, which may start crystal
// combos, chain bursts of the pods on screen and extra stage time, and may drop fragments.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "world/EnemyBehaviour.h"

namespace Tamsel {

class PodBase : public EnemyBehaviour {
public:
    float speed = 3.5f;
    int spawnPollen = 20;
    engine::Vector2 baseVelocity;

    // The pods taken from their pools (and placed ones) that are in play.
    static inline std::vector<engine::Ref<PodBase>> activePods;
    // Raised with the burst position at the start of every burst the player causes.
    static inline engine::Event<engine::Vector2> onPlayerHitPod;

    static void ClearPodList() { activePods.clear(); }
    // The pods in play, as a copy.
    static std::vector<PodBase*> GetActivePods();
    // Bursts every pod in play within the tuning's detonation radius of the camera, except
    // `invoker` (none when a seed asks), without events, combos, crystals or fragments.
    static void DetonateOnScreen(const PodBase* invoker);

    void InitEntity() override;
    void CleanupEntity() override;
    void OnSpawn(engine::Vector2 direction) override;
    void FixedSimulate() override;

protected:
    // The burst of a player's hit at the pod's position; false (logged once) outside a playable
    // mode, where there is nothing to burst into.
    bool Burst(PlayerBehaviour* player, bool incrementCombo);
};

}  // namespace Tamsel
