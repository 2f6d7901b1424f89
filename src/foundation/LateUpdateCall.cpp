/*
 * Hands each LateUpdate on to `call`, or does nothing while it is unbound.
 */
#include "foundation/LateUpdateCall.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(LateUpdateCall, engine::Behaviour) {}

void LateUpdateCall::LateUpdate() {
    if (call) call();
}

}  // namespace Tamsel
