#pragma once
// A spice fragment: a pooled pickup that adds to an ability's fragments.
// Stand-in: only the entity class the game mode's pools are typed on.

#include "world/EntityBehaviour.h"

namespace Tamsel {

class SpiceFragmentBehaviour : public EntityBehaviour {};

}  // namespace Tamsel
