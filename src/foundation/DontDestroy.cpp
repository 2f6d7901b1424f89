/*
 * Passes its scene object to the engine's keep-across-loads call on waking.
 */
#include "foundation/DontDestroy.h"

#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(DontDestroy, engine::Behaviour) {}

void DontDestroy::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
}

}  // namespace Tamsel
