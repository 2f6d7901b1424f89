#pragma once
// The plant seed.
// Stand-in: a concrete seed that scenes can place; its look and opening come with the seed work.

#include "world/SeedBase.h"

namespace Tamsel {

class SeedBehaviour : public SeedBase {};

}  // namespace Tamsel
