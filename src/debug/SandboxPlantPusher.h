#pragma once
// A development aid for the sandbox stage: stands in for the player's landings, pushing each
// listed plant at one of its segments every few seconds, to alternate sides, so the stage
// shows blades and leaves swinging and settling.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"

namespace Tamsel {

class ObjectBehaviour;

class SandboxPlantPusher : public Behaviour2D {
public:
    std::vector<engine::Ref<ObjectBehaviour>> targets;  // weeds or leaves
    int bladeIndex = 0;
    int segmentIndex = 1000;  // clamped: the tip by default
    engine::Vector2 force{20.0f, 0.0f};
    float interval = 1.5f;  // seconds of scaled time between pushes

    void FixedUpdate() override;

private:
    float timer_ = 0.0f;
    float side_ = 1.0f;
};

}  // namespace Tamsel
