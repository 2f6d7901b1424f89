/*
 * Runs the drop where the object stands when the action executes, so a delayed event uses the
 * position at the end of its delay.
 */
#include "world/EventSpiceFragmentDrop.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void EventSpiceFragmentDrop::Execute() {
    const engine::Vector3 p = transform().position();
    spiceFragmentDrop.Spawn({p.x, p.y});
}

ENGINE_REGISTER(EventSpiceFragmentDrop, EventBehaviour) {
    type.Field("spiceFragmentDrop", &EventSpiceFragmentDrop::spiceFragmentDrop);
}

}  // namespace Tamsel
