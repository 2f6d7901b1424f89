#pragma once
// An ink blot: a distance-field object with no behaviour of its own.

#include "world/DistanceFieldBehaviour.h"

namespace Tamsel {

class InkBehaviour : public DistanceFieldBehaviour {};

}  // namespace Tamsel
