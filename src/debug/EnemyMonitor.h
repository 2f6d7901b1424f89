#pragma once
// A development aid for the enemy sandbox: logs each hit the player takes with the nearest
// enemy's kind, and each split, charge, firing and patrol kill, so a headless run can be read.

#include "engine/core/Component.h"

namespace Tamsel {

class EnemyMonitor : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int splitHandler = 0;
    int chargeHandler = 0;
    int fireHandler = 0;
    int killHandler = 0;
    int strikeHandler = 0;
    int chargeHitHandler = 0;
    int volleyHandler = 0;
    int missileHandler = 0;
    int gravityHandler = 0;
    int mineHandler = 0;
    bool wasImmune = false;
};

}  // namespace Tamsel
