#pragma once
// Marks where the player appears in a stage and which way it faces.

#include "foundation/Behaviour2D.h"
#include "player/PlayerBehaviour.h"

namespace Tamsel {

class SpawnPointBehaviour : public Behaviour2D {
public:
    Direction direction = Direction::Left;
};

}  // namespace Tamsel
