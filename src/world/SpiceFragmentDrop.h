#pragma once
// A possible drop of ability fragments where an enemy, a pod or an event is done: abilities are
// drawn from the stage's fragment inventory and a spawner bursts them out. A drop keeps no state
// of its own between calls.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Template;
}

namespace Tamsel {

class SpiceFragmentInventory;

class SpiceFragmentDrop {
public:
    engine::Ref<SpiceFragmentInventory> inventory;
    // A SpiceFragmentSpawner created where the drop happens.
    std::shared_ptr<engine::Template> spawnerTemplate;
    float pickProbability = 100.0f;  // percent
    int pickCount = 1;

    bool canSpawn() const;
    // Draws and, when something was drawn, creates the spawner at `position`.
    void Spawn(engine::Vector2 position) const;
};

}  // namespace Tamsel
