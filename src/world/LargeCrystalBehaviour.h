#pragma once
// The large crystal: a pooled pickup worth more than the small one.
// Stand-in: only the entity class the game mode's pools are typed on.

#include "world/EntityBehaviour.h"

namespace Tamsel {

class LargeCrystalBehaviour : public EntityBehaviour {};

}  // namespace Tamsel
