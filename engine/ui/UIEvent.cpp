/*
 * Runs the calls a control fires. UIEvent::Invoke goes through the code listeners and then hands
 * over to PersistentCall::Invoke, which finds the authored method by name through the type
 * registry, builds at most one argument and calls it. A failure that is caught or detected on the
 * way is logged, and the remaining calls still run. The registrations at the end expose the
 * authored calls to reflection; code listeners are not part of them.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace engine {

bool PersistentCall::Invoke(const Variant* dynamicValue) const {
    Behaviour* b = target.get();
    if (!b) {
        Log::Warning("A UI call to '{}' has no target; skipped", method);
        return false;
    }
    const TypeInfo* ti = Registry::TypeOf(*b);
    // The name is looked up at each call on the target's own registered type, so a renamed method
    // shows up only here, as a warning when the control fires.
    const MethodInfo* m = ti ? ti->FindMethod(method) : nullptr;
    if (!m) {
        Log::Warning("A UI call names '{}', which {} on '{}' does not have; skipped", method, b->typeName(),
                     b->gameObject().name());
        return false;
    }
    std::vector<Variant> args;
    switch (argument) {
        case Argument::None:
            break;
        case Argument::Int:
            // Numbers are widened to int64_t and double, the latter also being what UIValueEvent
            // hands over for a float.
            args.emplace_back(static_cast<int64_t>(intArgument));
            break;
        case Argument::Float:
            args.emplace_back(static_cast<double>(floatArgument));
            break;
        case Argument::String:
            args.emplace_back(stringArgument);
            break;
        case Argument::Bool:
            args.emplace_back(boolArgument);
            break;
        case Argument::Object:
            args.emplace_back(objectArgument.get());
            break;
        case Argument::Dynamic:
            if (!dynamicValue) {
                Log::Warning(
                    "A UI call to {}.{} takes the control's value, which this event has not; skipped",
                    b->typeName(), method);
                return false;
            }
            args.push_back(*dynamicValue);
            break;
    }
    // Only the count is compared here. With argument None the list is empty, so a method with one
    // parameter is skipped (0 against 1).
    if (args.size() != m->params.size()) {
        Log::Warning("A UI call to {}.{} passes {} arguments where it takes {}; skipped", b->typeName(),
                     method, args.size(), m->params.size());
        return false;
    }
    // An exception from the method costs just this call: the caller's loop goes on with the next
    // one.
    try {
        ti->Invoke(ti->fromComponent(b), method, args);
    } catch (const std::exception& ex) {
        Log::Error("A UI call to {}.{} on '{}' failed: {}", b->typeName(), method, b->gameObject().name(),
                   ex.what());
        return false;
    }
    return true;
}

void UIEvent::Invoke() const {
    // A copy: a listener may change the list.
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const auto& f : listeners) {
        try {
            f();
        } catch (const std::exception& ex) {
            Log::Error("A UI listener failed: {}", ex.what());
        }
    }
    // Copied only now, after the listeners ran, so their changes to `calls` already count in this
    // firing, while changes made by an authored call wait for the next. No value is passed, so
    // Dynamic calls are skipped with a warning.
    for (const PersistentCall& c : std::vector<PersistentCall>(calls)) c.Invoke();
}

// The numbers repeat the enum's values in the header and have to change together with them.
ENGINE_REGISTER_ENUM(
    PersistentCall::Argument,
    {{"None", 0}, {"Int", 1}, {"Float", 2}, {"String", 3}, {"Bool", 4}, {"Object", 5}, {"Dynamic", 6}});
ENGINE_REGISTER(PersistentCall, void) {
    type.Field("target", &PersistentCall::target);
    type.Field("method", &PersistentCall::method);
    type.Field("argument", &PersistentCall::argument);
    type.Field("intArgument", &PersistentCall::intArgument);
    type.Field("floatArgument", &PersistentCall::floatArgument);
    type.Field("stringArgument", &PersistentCall::stringArgument);
    type.Field("boolArgument", &PersistentCall::boolArgument);
    type.Field("objectArgument", &PersistentCall::objectArgument);
}

ENGINE_REGISTER(UIEvent, void) {
    type.Field("calls", &UIEvent::calls);
}

ENGINE_REGISTER(UIFloatEvent, void) {
    type.Field("calls", &UIFloatEvent::calls);
}

ENGINE_REGISTER(UIBoolEvent, void) {
    type.Field("calls", &UIBoolEvent::calls);
}

}  // namespace engine
