/*
 * Registers the abstract analytics sink with the engine's reflection, listing no fields.
 */
#include "services/GameAnalyticsInterface.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(GameAnalyticsInterface, engine::Behaviour) {}

}  // namespace Tamsel
