/*
 * Replays the attach events of remembered stage objects by matching saved identifiers against the
 * markers found in the scene.
 */
#include "world/ObjectSavePlayerAttach.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "world/ObjectBehaviour.h"

namespace Tamsel {

std::string ObjectSavePlayerAttach::GetName() const {
    return gameObject().name();
}

void ObjectSavePlayerAttach::FireSavedAttachEvents(const std::vector<IntHash>& ids) {
    if (ids.empty()) return;
    for (ObjectSavePlayerAttach* marker : engine::FindObjectsOfType<ObjectSavePlayerAttach>()) {
        // The loop runs over markers, so an identifier listed twice still fires once, one without
        // a marker is ignored, and two markers sharing one both fire.
        if (std::find(ids.begin(), ids.end(), marker->id) == ids.end()) continue;
        engine::Log::Info("LoadPlayerAttachObject: {}", marker->id.ToString());
        if (ObjectBehaviour* target = marker->targetObject.get()) {
            // A matched marker without a target logs only the first message.
            engine::Log::Info("FirePlayerAttachObject: {}", marker->id.ToString());
            target->FirePlayerAttachEvents();
        }
    }
}

ENGINE_REGISTER(ObjectSavePlayerAttach, Behaviour2D) {
    type.Field("id", &ObjectSavePlayerAttach::id);
}

}  // namespace Tamsel
