#pragma once
// Fires event lists when the player attaches to or detaches from the stage object on the same
// scene object (or one of its descendants in the stage-object tree, which calls it).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class EventBehaviour;
class PlayerBehaviour;

class TriggerPlayerAttach : public engine::Behaviour {
public:
    std::vector<engine::Ref<EventBehaviour>> m_attachedEvents;
    std::vector<engine::Ref<EventBehaviour>> m_detachedEvents;

    // Only while the component is enabled.
    void OnAttached(PlayerBehaviour* player);
    void OnDetached(PlayerBehaviour* player);
};

}  // namespace Tamsel
