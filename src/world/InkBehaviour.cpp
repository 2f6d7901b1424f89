/*
 * Registers the ink blot type without fields of its own.
 */
#include "world/InkBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(InkBehaviour, DistanceFieldBehaviour) {}

}  // namespace Tamsel
