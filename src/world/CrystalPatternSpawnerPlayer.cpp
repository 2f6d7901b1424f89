/*
 * Maps a progress value to a schedule key and, when the key changes, makes one random draw that
 * may hand a template to the caller's function. Initialize must supply the schedule first and also
 * rewinds to key 0.
 */
#include "world/CrystalPatternSpawnerPlayer.h"

#include "data/CrystalPatternSpawnerSchedule.h"
#include "engine/core/Random.h"
#include "engine/data/Template.h"

namespace Tamsel {

void CrystalPatternSpawnerPlayer::Initialize(std::shared_ptr<CrystalPatternSpawnerSchedule> schedule) {
    playSchedule = std::move(schedule);
    playTime = 0.0f;
    playKeyIndex = 0;
}

void CrystalPatternSpawnerPlayer::Evaluate(float time, const SpawnFunction& spawnFunction) {
    if (time < 0.0f || !playSchedule) return;
    const auto& keys = playSchedule->scheduleKeys;
    const int k = playSchedule->GetKeyIndexWithTime(time, playKeyIndex);
    if (k < 0) return;  // no keys
    if (k != playKeyIndex) {
        const auto& key = keys[static_cast<size_t>(k)];
        // The key's value is its chance to drop; 0 or below never drops.
        if (key.value > 0.0f && !key.candidateSpawners.empty() && engine::Random::value() <= key.value) {
            const int pick = engine::Random::Range(0, static_cast<int>(key.candidateSpawners.size()));
            if (spawnFunction) spawnFunction(key.candidateSpawners[static_cast<size_t>(pick)]);
        }
        // Moves on whether or not the draw succeeded, so staying on a key gives no second chance.
        playKeyIndex = k;
    }
    playTime = time;
}

}  // namespace Tamsel
