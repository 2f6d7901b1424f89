/*
 * Applies one authored action to its target, either switching growth through the target's subtree
 * or flipping its animation's playing flag; a missing target makes it a no-op.
 */
#include "world/ObjectEvent.h"

#include "engine/reflect/Registry.h"
#include "world/ObjectBehaviour.h"

namespace Tamsel {

void ObjectEvent::Fire(bool initialSeedEvents) const {
    ObjectBehaviour* o = target.get();
    if (!o) return;
    switch (type) {
        case EventType::BeginGrow:
        case EventType::BeginRecede:
            o->SetGrowEnabledRecursive(type == EventType::BeginGrow);
            // Set for receding as well as growing, so a restored recede is pinned too.
            if (initialSeedEvents) o->SetOverrideParentGrowRecursive(true);
            break;
        case EventType::StartAnimation:
            o->animation.isPlaying = true;
            break;
        case EventType::StopAnimation:
            o->animation.isPlaying = false;
            break;
    }
}

// The numbers repeat the enumerators' values in the header and must change with them.
ENGINE_REGISTER_ENUM(ObjectEvent::EventType,
                     {{"BeginGrow", 0}, {"BeginRecede", 1}, {"StartAnimation", 2}, {"StopAnimation", 3}});
ENGINE_REGISTER(ObjectEvent, void) {
    type.Field("target", &ObjectEvent::target);
    type.Field("type", &ObjectEvent::type);
}

}  // namespace Tamsel
