#pragma once
// Pods: entities that burst into pollen when hit.
// Stand-in: only the class-wide list of live pods that the game mode empties per scene.

#include <vector>

#include "engine/core/Object.h"

namespace Tamsel {

class PodBase {
public:
    static void ClearPodList() { activePods.clear(); }
    static inline std::vector<engine::Ref<engine::Object>> activePods;
};

}  // namespace Tamsel
