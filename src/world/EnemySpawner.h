#pragma once
// Keeps a set number of pods and enemies alive around the camera: short entries spawn one
// entity per physics step at most, on the ring of the game mode's entity spawn radius, headed
// across the view.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "world/EntityBehaviour.h"

namespace engine {
class Template;
}

namespace Tamsel {

class EnemyBehaviour;

class EnemySpawner : public Behaviour2D {
public:
    struct Spawn {
        std::shared_ptr<engine::Template> template_;  // an EnemyBehaviour (a pod or an enemy)
        int count = 0;                                // how many to keep alive
        float interval = 0.0f;                        // seconds between spawns
        float warmupInterval = 1.0f;                  // extra wait for each of the first spawns
        float timer = 1.0f;                           // seconds to the next spawn
        int warmupCounter = 0;
        std::shared_ptr<EntityBehaviour::EntityPoolBase> pool;
        std::vector<engine::Ref<EnemyBehaviour>> enemies;
    };

    std::vector<Spawn> enemySpawn;

    // Every entry spawns `factor` times as often; factors of 0 or less are ignored.
    void IncreasePodRate(float factor);

    void Awake() override;
    void FixedUpdate() override;

private:
    void SpawnOne(Spawn& entry);
};

}  // namespace Tamsel
