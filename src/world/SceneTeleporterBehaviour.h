#pragma once
// A stage object that carries the player into another scene of the stage.
// Stand-in: the radius of its native collider, which the player reads to know when it has
// left the teleporter it arrived through; the carrying comes with the teleporter work.

#include "world/ObjectBehaviour.h"

namespace Tamsel {

class SceneTeleporterBehaviour : public ObjectBehaviour {
public:
    float collisionRadius = 1.0f;
};

}  // namespace Tamsel
