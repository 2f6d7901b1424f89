/*
 * Applies one on/off value to chosen objects and components in Awake, if the current platform is
 * listed. On an unlisted platform nothing is changed, not even to the opposite value, so the
 * targets keep the state they were set up with.
 */
#include "services/PlatformEnableComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void PlatformEnableComponent::Awake() {
    Apply(engine::CurrentPlatform());
}

void PlatformEnableComponent::Apply(engine::RuntimePlatform current) {
    for (engine::RuntimePlatform p : platforms) {
        if (p != current) continue;
        for (const auto& o : targetObjects)
            if (engine::SceneObject* object = o.get()) object->SetActive(setEnabled);
        for (const auto& c : targetComponents)
            if (engine::Behaviour* component = c.get()) component->SetEnabled(setEnabled);
        // Stopping here means a platform listed twice is applied once.
        return;
    }
}

// These names tie the stored component data to its members; renaming one means changing that data
// too.
ENGINE_REGISTER(PlatformEnableComponent, engine::Behaviour) {
    type.Field("platforms", &PlatformEnableComponent::platforms);
    type.Field("targetObjects", &PlatformEnableComponent::targetObjects);
    type.Field("targetComponents", &PlatformEnableComponent::targetComponents);
    type.Field("setEnabled", &PlatformEnableComponent::setEnabled);
}

}  // namespace Tamsel
