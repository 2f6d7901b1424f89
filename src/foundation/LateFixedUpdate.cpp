/*
 * Hands each FixedUpdate on to `call`, or does nothing while it is unbound.
 */
#include "foundation/LateFixedUpdate.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(LateFixedUpdate, engine::Behaviour) {}

void LateFixedUpdate::FixedUpdate() {
    if (call) call();
}

}  // namespace Tamsel
