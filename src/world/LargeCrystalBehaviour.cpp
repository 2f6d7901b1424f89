#include "world/LargeCrystalBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(LargeCrystalBehaviour, EntityBehaviour) {}

}  // namespace Tamsel
