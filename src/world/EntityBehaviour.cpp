#include "world/EntityBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(EntityBehaviour, PhysicsBehaviour2D) {}

}  // namespace Tamsel
