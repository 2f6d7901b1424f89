#pragma once
// Pods: entities that burst into pollen when hit.
// Stand-in: the class-wide list of live pods that the game mode empties per scene, and the
// on-screen detonation the seed combo asks for (counted until pods burst).

#include <vector>

#include "engine/core/Object.h"

namespace Tamsel {

class PodBase {
public:
    static void ClearPodList() { activePods.clear(); }
    static inline std::vector<engine::Ref<engine::Object>> activePods;

    // Bursts every pod on screen; `invoker` is the pod that started it, none for a seed.
    static void DetonateOnScreen(engine::Object* invoker) {
        (void)invoker;
        ++onScreenDetonations;
    }
    static inline int onScreenDetonations = 0;
};

}  // namespace Tamsel
