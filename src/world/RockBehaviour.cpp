/*
 * Registers the rock type, adding no fields of its own.
 */
#include "world/RockBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(RockBehaviour, DistanceFieldBehaviour) {}

}  // namespace Tamsel
