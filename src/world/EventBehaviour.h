#pragma once
// Base of the stage events: small authored actions that triggers, seeds and guide creatures
// set off. Each trigger is counted; an event with a `count` switches itself off once it has
// been triggered that often (the component's enabled flag is the event's on/off state), and
// a `delay` runs the action that many seconds of game time later.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class EventBehaviour : public engine::Behaviour {
public:
    float delay = 0.0f;  // seconds of scaled time; 0 or less runs at once
    int32_t count = -1;  // triggers until the event switches off; negative: unlimited
    int32_t triggered = 0;

    // One request to run. Ignored while the component is disabled. A delayed run is lost when
    // the object is inactive at the trigger, and cancelled when it is deactivated or
    // destroyed before the delay ends; switching the event off does not cancel it.
    void OnTrigger();

    // Calls OnTrigger on each event of the list in order. A missing entry is skipped with a
    // warning naming `owner`'s object and `listName`; the rest of the list still runs.
    static void OnTriggerEvents(const std::vector<engine::Ref<EventBehaviour>>& list,
                                const engine::Component* owner = nullptr, std::string_view listName = {});

protected:
    virtual void Execute() = 0;

private:
    engine::Routine DelayedExecute(float seconds);
};

}  // namespace Tamsel
