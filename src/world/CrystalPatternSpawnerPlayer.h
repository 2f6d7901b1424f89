#pragma once
// Plays a crystal pattern schedule along a growing weed blade: the blade reports its grown
// fraction, and each key the fraction passes may drop one of its pattern spawners. It only
// moves forward; of several keys passed in one call only the last one reached gets its chance.

#include <functional>
#include <memory>

namespace engine {
class Template;
}

namespace Tamsel {

class CrystalPatternSpawnerSchedule;

class CrystalPatternSpawnerPlayer {
public:
    // Runs with the chosen pattern spawner template; the caller creates it where it drops.
    using SpawnFunction = std::function<void(const std::shared_ptr<engine::Template>&)>;

    std::shared_ptr<CrystalPatternSpawnerSchedule> playSchedule;
    float playTime = 0.0f;
    int playKeyIndex = 0;

    void Initialize(std::shared_ptr<CrystalPatternSpawnerSchedule> schedule);
    // `time` is the grown fraction 0..1; negative times and a missing or empty schedule do nothing.
    void Evaluate(float time, const SpawnFunction& spawnFunction);
};

}  // namespace Tamsel
