/*
 * Registers the result-screen base under SubMenuComponent, adding no reflected fields.
 */
#include "ui/ResultMenuBase.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(ResultMenuBase, SubMenuComponent) {}

}  // namespace Tamsel
