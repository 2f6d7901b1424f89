#pragma once
// Switches chosen objects and components on or off at creation when the game runs on one of
// the listed platforms.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/RuntimePlatform.h"

namespace engine {
class SceneObject;
}

namespace Tamsel {

class PlatformEnableComponent : public engine::Behaviour {
public:
    std::vector<engine::RuntimePlatform> platforms;
    std::vector<engine::Ref<engine::SceneObject>> targetObjects;
    std::vector<engine::Ref<engine::Behaviour>> targetComponents;
    bool setEnabled = false;

    void Awake() override;
    // The first entry equal to `current` applies `setEnabled`; later entries are not looked at.
    void Apply(engine::RuntimePlatform current);
};

}  // namespace Tamsel
