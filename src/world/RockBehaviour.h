#pragma once
// A rock: a distance-field object the player's collision handling treats as rock (its
// `rockType` says whether it can be gripped, bounces the player off or is plain solid).

#include "world/DistanceFieldBehaviour.h"

namespace Tamsel {

class RockBehaviour : public DistanceFieldBehaviour {};

}  // namespace Tamsel
