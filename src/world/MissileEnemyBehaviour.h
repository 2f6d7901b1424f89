#pragma once
// The missile enemy: circles the player with a spinning rack of twelve homing missiles. With its
// cooldown spent and on the ring it brakes, spins the rack up and fires it in two volleys of
// six; the rack reloads some seconds after a volley.

#include <array>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/EnemyBehaviour.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace Tamsel {

class MissileEnemyMissile;

class MissileEnemyBehaviour : public EnemyBehaviour {
public:
    static constexpr int SlotCount = 12;

    int spawnPollen = 50;
    std::shared_ptr<engine::Template> missileTemplate;
    engine::Ref<engine::SceneObject> missileRack;
    float followRange = 25.0f;
    float followSpeed = 12.0f;
    float fleeSpeed = 20.0f;
    float circleSpeed = 8.0f;
    float fireCooldown = 20.0f;
    bool isFiring = false;
    std::array<engine::Ref<MissileEnemyMissile>, SlotCount> missiles;
    float reloadTimer = 0.0f;
    float fireTimer = 0.0f;
    float rotationSpeed = 0.0f;
    int moveDir = 1;
    std::unique_ptr<EntityPoolBase> missilePool;

    // For monitors: a volley has begun.
    static inline engine::Event<MissileEnemyBehaviour*> onVolley;

    // The rack slot's angle (degrees, clockwise from up).
    static float SlotAngle(int slot);
    // Fills every empty slot from the missile pool.
    void Reload();
    // Launches every loaded missile at once.
    void FireAllMissiles();

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void InitEntity() override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;

    void Awake() override;

private:
    engine::Routine FireMissilesBehaviour();
    void LaunchSlot(int slot);
};

}  // namespace Tamsel
