#include "player/TrailBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(TrailBehaviour, Behaviour2D) {}

}  // namespace Tamsel
