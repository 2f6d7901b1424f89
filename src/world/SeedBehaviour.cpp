#include "world/SeedBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(SeedBehaviour, SeedBase) {}

}  // namespace Tamsel
