#include "world/SpiceFragmentBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(SpiceFragmentBehaviour, EntityBehaviour) {}

}  // namespace Tamsel
