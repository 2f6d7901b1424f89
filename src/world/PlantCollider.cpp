#include "world/PlantCollider.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(PlantCollider, engine::Behaviour) {}

}  // namespace Tamsel
