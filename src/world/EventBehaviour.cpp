/*
 * Turns a trigger request into a run of the subclass's Execute, either inside the call or from a
 * routine that waits out the delay. The trigger is counted when it is requested, not when the
 * delayed action finishes.
 */
#include "world/EventBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void EventBehaviour::OnTrigger() {
    if (!enabled()) return;
    if (delay <= 0.0f) {
        Execute();
    } else if (gameObject().activeInHierarchy()) {
        StartRoutine(DelayedExecute(delay));
    } else {
        // A routine cannot wait on an inactive object: the run is lost, the trigger still counts.
        engine::Log::Warning("Event '{}' ({}): triggered while inactive, its delayed run is lost",
                             gameObject().name(), typeName());
    }
    ++triggered;
    // With count 2 the first trigger leaves triggered at 1 and the second reaches 2 and disables
    // the component. A count of 0 still lets one trigger through, because the test comes after the
    // run.
    if (count >= 0 && triggered >= count) SetEnabled(false);
}

engine::Routine EventBehaviour::DelayedExecute(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Execute();
}

void EventBehaviour::OnTriggerEvents(const std::vector<engine::Ref<EventBehaviour>>& list,
                                     const engine::Component* owner, std::string_view listName) {
    // A copy: an event may change the owner's lists while it runs.
    const std::vector<engine::Ref<EventBehaviour>> events = list;
    for (size_t i = 0; i < events.size(); ++i) {
        // The copied list holds references, not the events themselves, so one destroyed by an
        // earlier entry is skipped here.
        if (EventBehaviour* e = events[i].get()) {
            e->OnTrigger();
        } else {
            engine::Log::Warning("'{}': entry {} of {} is missing, skipped",
                                 owner ? owner->gameObject().name() : std::string("?"), i,
                                 listName.empty() ? std::string_view("an event list") : listName);
        }
    }
}

ENGINE_REGISTER(EventBehaviour, engine::Behaviour) {
    type.Field("delay", &EventBehaviour::delay);
    type.Field("count", &EventBehaviour::count);
}

}  // namespace Tamsel
