#pragma once
// One missile of a missile enemy's rack: asleep on the rack until launched, then homing on the
// player at a limited turn rate while the player is ahead of it, and spent on a hit.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "world/EntityBehaviour.h"

namespace engine {
class CircleCollider2D;
class TrailRenderer;
}  // namespace engine

namespace Tamsel {

class MissileEnemyMissile : public DynamicEntityBehaviour {
public:
    // Below this speed a missile is spent: it has nothing left to steer by.
    static constexpr float MinSpeed = 1e-3f;

    engine::Ref<engine::CircleCollider2D> circleCollider;
    bool launched = false;
    float colliderRadius = 0.2f;
    float angleSteer = 30.0f;
    float speed = 25.0f;
    float hitForce = 20.0f;
    engine::Ref<engine::TrailRenderer> trail;

    // For monitors: a missile hit the player.
    static inline engine::Event<MissileEnemyMissile*> onPlayerStrike;

    void Launch(engine::Vector2 velocity);

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void InitEntity() override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;

    void Awake() override;
};

}  // namespace Tamsel
