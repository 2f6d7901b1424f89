/*
 * Tops up the living enemies of each entry with timed spawns on a circle around the main camera.
 * Awake drops unusable entries and gives the others their pools, which SpawnOne uses without a
 * check. FixedUpdate forgets enemies that left play, runs the timers and calls SpawnOne when one
 * is due, and OnSpawn receives the heading only after the pool has handed the enemy over.
 */
#include "world/EnemySpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "foundation/Mathf2.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"
#include "world/EnemyBehaviour.h"

namespace Tamsel {

ENGINE_REGISTER(EnemySpawner::Spawn, void) {
    type.Field("template", &EnemySpawner::Spawn::template_);
    type.Field("count", &EnemySpawner::Spawn::count);
    type.Field("interval", &EnemySpawner::Spawn::interval);
    type.Field("warmupInterval", &EnemySpawner::Spawn::warmupInterval);
    type.Field("timer", &EnemySpawner::Spawn::timer);
}

ENGINE_REGISTER(EnemySpawner, Behaviour2D) {
    type.Field("enemySpawn", &EnemySpawner::enemySpawn);
    type.Method("IncreasePodRate", &EnemySpawner::IncreasePodRate);
}

void EnemySpawner::Awake() {
    std::vector<Spawn> kept;
    for (Spawn& entry : enemySpawn) {
        if (entry.count <= 0 || !entry.template_) continue;
        entry.pool = EntityBehaviour::CreatePoolFor(entry.template_);
        if (!entry.pool) continue;  // logged: the template carries no entity
        entry.enemies.clear();
        entry.warmupInterval = std::max(entry.warmupInterval, 1.0f);
        // With count 3, interval 2 and warmupInterval 1, the first three spawns are each followed
        // by a wait of 3 seconds and later ones by 2. An entry for a single entity gets no
        // warm-up.
        if (entry.count > 1) entry.warmupCounter = entry.count;
        kept.push_back(std::move(entry));
    }
    enemySpawn = std::move(kept);
}

void EnemySpawner::IncreasePodRate(float factor) {
    // Written as a negation so that NaN is refused too. A factor of 2 turns an interval of 4 into
    // 2, but a wait already running in timer keeps its length.
    if (!(factor > 0.0f)) return;
    for (Spawn& entry : enemySpawn) {
        entry.interval /= factor;
        entry.warmupInterval /= factor;
    }
}

void EnemySpawner::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    for (Spawn& entry : enemySpawn) {
        std::erase_if(entry.enemies,
                      [](const engine::Ref<EnemyBehaviour>& e) { return !e || !e->isEntityActive(); });
        // The timer of a full entry stands still, so after a loss the rest of the wait still has
        // to pass.
        if (static_cast<int>(entry.enemies.size()) >= entry.count) continue;
        if (entry.timer > 0.0f) entry.timer -= dt;
        if (entry.timer <= 0.0f) SpawnOne(entry);
    }
}

void EnemySpawner::SpawnOne(Spawn& entry) {
    const CameraBehaviour* camera = CameraBehaviour::main.get();
    const GameMode* mode = GameMode::main.get();
    // The timer is left alone, so the spawn stays due and is tried again on the next step.
    if (!camera || !mode) return;  // nowhere to measure the ring from
    const engine::Vector2 d = Mathf2::AngleVec(engine::Random::Range(-engine::Mathf::PI, engine::Mathf::PI));
    const engine::Vector2 p = camera->position() + d * mode->entitySpawnRadius();
    // Points back through the centre, turned by up to 36 degrees to either side.
    engine::Vector2 heading = Mathf2::Rotate(d * -1.0f, engine::Random::Range(-0.62831855f, 0.62831855f));
    if (const PlayerBehaviour* player = PlayerBehaviour::main.get()) {
        // Flying at the player replaces the random heading. The speed factor applies to both, so
        // OnSpawn must not expect a vector of length 1.
        if (player->podFlyToPlayer) heading = (player->position() - p).normalized();
        heading = heading * player->podSpeedChange;
    }
    EnemyBehaviour* enemy = dynamic_cast<EnemyBehaviour*>(entry.pool->CreateEntityDynamic(p, 0.0f));
    // Added rather than assigned, so an overshoot carries over: -0.01 with an interval of 2
    // becomes 1.99. This comes before the null check, so a failed creation waits its turn as well.
    entry.timer += entry.interval;
    if (entry.warmupCounter > 0) {
        --entry.warmupCounter;
        entry.timer += entry.warmupInterval;
    }
    if (!enemy) return;
    enemy->OnSpawn(heading);
    entry.enemies.emplace_back(enemy);
}

}  // namespace Tamsel
