#pragma once
// Forwards animation events to callbacks bound in the scene: an event carrying an integer
// calls EventHelperCall(index), which invokes every callback of eventList[index].

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Tamsel {

// One callback bound in content: a registered method of a component, with an optional
// argument in text form (converted to the method's parameter kind).
struct BoundCall {
    engine::Ref<engine::Component> target;
    std::string method;
    std::optional<std::string> argument;

    // Logs and skips a missing target or method.
    void Invoke() const;
};

// The callbacks bound to one event: those from content, then those added by code.
struct BoundEvent {
    std::vector<BoundCall> calls;
    engine::Event<> runtime;

    void Invoke() const;
};

class AnimationEventHelper : public engine::Behaviour {
public:
    std::vector<BoundEvent> eventList;

    // An index outside eventList is logged and ignored.
    void EventHelperCall(int index);
};

}  // namespace Tamsel
