#include "world/SmallCrystalBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(SmallCrystalBehaviour, EntityBehaviour) {}

}  // namespace Tamsel
