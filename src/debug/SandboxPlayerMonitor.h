#pragma once
// A development aid for the player sandbox: logs every change of the player's state with where
// it happened and what it holds on to, so a headless run shows the states the player reached.
// It can unlock the silk, hover and double jump for the run (not saved by itself).

#include "engine/core/Component.h"

namespace Tamsel {

class SandboxPlayerMonitor : public engine::Behaviour {
public:
    // After the player's own frame step.
    static constexpr int executionOrder = 200;

    bool unlockMoves = true;

    void Start() override;
    void Update() override;

private:
    int lastState = -1;
};

}  // namespace Tamsel
