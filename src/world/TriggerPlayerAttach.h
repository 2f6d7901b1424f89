#pragma once
// Runs event lists when the player attaches to or detaches from the stage object on the same
// scene object (or one of its descendants in the stage-object tree).
// Stand-in: code-side events in place of the authored event lists, which come with the
// trigger work.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tamsel {

class PlayerBehaviour;

class TriggerPlayerAttach : public engine::Behaviour {
public:
    engine::Event<PlayerBehaviour*> attachedEvents;
    engine::Event<PlayerBehaviour*> detachedEvents;

    // Only while the component is enabled.
    void OnAttached(PlayerBehaviour* player) {
        if (enabled()) attachedEvents.Invoke(player);
    }
    void OnDetached(PlayerBehaviour* player) {
        if (enabled()) detachedEvents.Invoke(player);
    }
};

}  // namespace Tamsel
