#pragma once
// The sandbox's simple enemy: the base steering toward the player (brakes without one), the
// contact conventions of the enemy kinds (defeated by an attacking player, else knocks it back;
// its silk snaps).

#include "world/EnemyBehaviour.h"

namespace Tamsel {

class SandboxChaser : public EnemyBehaviour {
public:
    float followRange = 6.0f;
    float followSpeed = 5.0f;
    float fleeSpeed = 3.0f;
    float circleSpeed = 2.5f;
    int spawnPollen = 20;

    std::unique_ptr<EntityPoolBase> CreatePool(const TemplateList& templates) override;
    void FixedSimulate() override;
    void OnPlayerHit(PlayerBehaviour* player, bool incrementCombo, bool on_enter) override;
    void OnPlayerSilkHit(PlayerBehaviour* player) override;
};

}  // namespace Tamsel
