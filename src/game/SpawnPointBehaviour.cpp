/*
 * Registers the direction names with their values, and the spawn point's direction, for
 * reflection.
 */
#include "game/SpawnPointBehaviour.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER_ENUM(Direction, {{"Left", 0}, {"Right", 1}});
ENGINE_REGISTER(SpawnPointBehaviour, Behaviour2D) {
    type.Field("direction", &SpawnPointBehaviour::direction);
}

}  // namespace Tamsel
