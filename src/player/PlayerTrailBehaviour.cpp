#include "player/PlayerTrailBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(PlayerTrailBehaviour, Behaviour2D) {}

}  // namespace Tamsel
