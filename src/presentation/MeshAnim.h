#pragma once
// Drifts its object round a two-unit tile at `speed` tiles per second (none at (0, 0)) and
// turns it by `angle` degrees per second of game time.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tamsel {

class MeshAnim : public engine::Behaviour {
public:
    engine::Vector2 speed;
    float angle = 0.0f;

    void LateUpdate() override;
};

}  // namespace Tamsel
