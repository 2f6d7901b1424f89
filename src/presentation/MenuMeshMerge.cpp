/*
 * Registers the component with the engine's reflection; it exposes no fields.
 */
#include "presentation/MenuMeshMerge.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(MenuMeshMerge, Behaviour2D) {}

}  // namespace Tamsel
