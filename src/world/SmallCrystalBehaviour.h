#pragma once
// The small crystal: a pooled pickup that flies to the player.
// Stand-in: only the entity class the game mode's pools are typed on.

#include "world/EntityBehaviour.h"

namespace Tamsel {

class SmallCrystalBehaviour : public EntityBehaviour {};

}  // namespace Tamsel
