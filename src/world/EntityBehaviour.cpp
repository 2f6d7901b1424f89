#include "world/EntityBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(EntityBehaviour, engine::Behaviour) {}

}  // namespace Tamsel
