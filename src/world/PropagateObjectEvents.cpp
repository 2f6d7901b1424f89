/*
 * Passes both visibility callbacks on to the target object; when the reference yields none, the
 * event is dropped and nothing else happens.
 */
#include "world/PropagateObjectEvents.h"

#include "engine/reflect/Registry.h"
#include "world/ObjectBehaviour.h"

namespace Tamsel {

void PropagateObjectEvents::OnBecameVisible() {
    if (ObjectBehaviour* t = target.get()) t->OnBecameVisible();
}

void PropagateObjectEvents::OnBecameInvisible() {
    if (ObjectBehaviour* t = target.get()) t->OnBecameInvisible();
}

ENGINE_REGISTER(PropagateObjectEvents, engine::Behaviour) {
    type.Field("target", &PropagateObjectEvents::target);
}

}  // namespace Tamsel
