// GameMode: the bridge between the native pollen system and the seeds, the player and the
// camera, and the seed-combo shader pulse.

#include "engine/core/World.h"
#include "game/GameMode.h"
#include "world/SeedBase.h"

namespace Tamsel {

void GameMode::RegisterSeeds() {
    seedList.clear();
    for (SeedBase* seed : engine::FindObjectsOfType<SeedBase>()) seedList.emplace_back(seed);
    seedTotalCountValue = static_cast<int>(seedList.size());
}

void GameMode::UpdatePollenSystem() {}

void GameMode::UpdateSeedComboPulse() {}

}  // namespace Tamsel
