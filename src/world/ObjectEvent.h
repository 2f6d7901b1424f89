#pragma once
// An authored action on a stage object: make it grow or recede, start or stop its animation.
// Fired by attach and detach of the player and by seeds when they fill.

#include "engine/core/Object.h"

namespace Tamsel {

class ObjectBehaviour;

class ObjectEvent {
public:
    enum class EventType { BeginGrow = 0, BeginRecede = 1, StartAnimation = 2, StopAnimation = 3 };

    engine::Ref<ObjectBehaviour> target;
    EventType type = EventType::BeginGrow;

    ObjectEvent() = default;
    ObjectEvent(engine::Ref<ObjectBehaviour> target, EventType type)
        : target(std::move(target)), type(type) {}

    // `initialSeedEvents`: fired while the stage is restored, so growth changes also pin the
    // target's subtree against the growth inheritance of scene start.
    void Fire(bool initialSeedEvents) const;
};

}  // namespace Tamsel
