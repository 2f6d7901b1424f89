#pragma once
// Event lists of one seed: fired when it fills (with an extra list while the full-seed tip
// has not been shown yet) and when the player opens it (with an extra list when the opening
// detonated the pods on screen). The seed on the same scene object calls it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class EventBehaviour;

class TriggerSeed : public engine::Behaviour {
public:
    std::vector<engine::Ref<EventBehaviour>> m_openEvents;
    std::vector<engine::Ref<EventBehaviour>> m_openWithDetonateEvents;
    std::vector<engine::Ref<EventBehaviour>> m_fillEvents;
    std::vector<engine::Ref<EventBehaviour>> m_fillEventsBeforeTips;

    // Only while the component is enabled.
    void OnSeedActivate(bool a_isDetonate);
    void OnSeedFill();
};

}  // namespace Tamsel
