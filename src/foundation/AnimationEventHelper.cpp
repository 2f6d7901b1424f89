/*
 * Runs callbacks that content binds by index. EventHelperCall selects one BoundEvent, which runs
 * its content calls in list order and then its runtime event; a BoundCall resolves its method by
 * name through the registry when invoked.
 */
#include "foundation/AnimationEventHelper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(BoundCall, void) {
    type.Field("target", &BoundCall::target);
    type.Field("method", &BoundCall::method);
    type.Field("argument", &BoundCall::argument);
}

ENGINE_REGISTER(BoundEvent, void) {
    // Only calls is registered; runtime is left to code.
    type.Field("calls", &BoundEvent::calls);
}

ENGINE_REGISTER(AnimationEventHelper, engine::Behaviour) {
    type.Field("eventList", &AnimationEventHelper::eventList);
    type.Method("EventHelperCall", &AnimationEventHelper::EventHelperCall);
}

void BoundCall::Invoke() const {
    engine::Component* c = target.get();
    if (!c) {
        engine::Log::Warning("A bound call to '{}' has no target (missing or destroyed)", method);
        return;
    }
    const engine::TypeInfo* type = engine::Registry::TypeOf(*c);
    if (!type) {
        engine::Log::Error("A bound call to '{}' targets an unregistered component on '{}'", method,
                           c->gameObject().name());
        return;
    }
    std::vector<engine::Variant> args;
    // No argument gives an empty list, whereas an empty string still counts as one argument.
    if (argument) args.emplace_back(*argument);
    // A std::exception is logged and stops here, so the later calls of the same event still run.
    try {
        type->Invoke(type->fromComponent(c), method, args);
    } catch (const std::exception& e) {
        engine::Log::Error("Bound call {}.{} on '{}' failed: {}", type->name, method, c->gameObject().name(),
                           e.what());
    }
}

void BoundEvent::Invoke() const {
    for (const BoundCall& call : calls) call.Invoke();
    runtime.Invoke();
}

void AnimationEventHelper::EventHelperCall(int index) {
    // Testing the sign first keeps a negative index from becoming a huge size_t in the cast below.
    if (index < 0 || index >= static_cast<int>(eventList.size())) {
        engine::Log::Warning("AnimationEventHelper on '{}': no event {} (the list holds {})",
                             gameObject().name(), index, eventList.size());
        return;
    }
    eventList[static_cast<size_t>(index)].Invoke();
}

}  // namespace Tamsel
