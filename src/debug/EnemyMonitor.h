#pragma once
// A development aid for the enemy sandbox: logs each hit the player takes with the nearest
// enemy's kind, each split, charge, firing, volley, gravity turn, shield bounce, explosion and
// patrol kill, and each drop of the stage timer, so a headless run can be read.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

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
    int bounceHandler = 0;
    bool wasImmune = false;
    float lastTimer = -1.0f;
    // A mine is gone by the time its knock-back is seen: where the last one went off, and when.
    engine::Vector2 lastMineAt;
    int lastMineFrame = -1;
};

}  // namespace Tamsel
