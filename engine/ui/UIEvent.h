#pragma once
// What a button or another control calls: listeners added by code, and calls authored in
// content, each naming a component, one of its registered methods and an argument: none, a
// fixed number, text or flag, a component of the scene ("Object"), or the value the control
// hands over when it fires ("Dynamic": a slider's float, a toggle's bool).
//   "onClick": {"calls": [{"target": {"component": [12, "HudComponent"]}, "method": "OnGamePause"},
//                         {"target": {"component": [12, "HudComponent"]}, "method": "OnSpiceDialog",
//                          "argument": "Int", "intArgument": 1},
//                         {"target": {"component": [3, "PauseMenu"]}, "method": "OnHowToPlay",
//                          "argument": "Object", "objectArgument": {"component": [9, "Button"]}}]}
//   "onValueChanged": {"calls": [{"target": ..., "method": "SetVolume", "argument": "Dynamic"}]}

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

struct PersistentCall {
    enum class Argument { None = 0, Int = 1, Float = 2, String = 3, Bool = 4, Object = 5, Dynamic = 6 };

    Ref<Behaviour> target;
    std::string method;
    Argument argument = Argument::None;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;
    Ref<Component> objectArgument;

    // Calls the method; a missing target or method, or arguments that do not fit, is logged
    // and skipped. `dynamicValue` is what a "Dynamic" call passes; an event without a value
    // skips such calls. Returns whether the call was made.
    bool Invoke(const Variant* dynamicValue = nullptr) const;
};

class UIEvent {
public:
    std::vector<PersistentCall> calls;

    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Code listeners first, then the authored calls.
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners_;
};

// A control's value event: code handlers (Add, Remove) and authored calls, which get the
// new value when they name "Dynamic".
template <class T>
class UIValueEvent : public Event<T> {
public:
    std::vector<PersistentCall> calls;

    // Code handlers first, then the authored calls.
    void Invoke(T value) const {
        Event<T>::Invoke(value);
        const Variant v = ToVariant(value);
        for (const PersistentCall& c : std::vector<PersistentCall>(calls)) c.Invoke(&v);
    }
    void operator()(T value) const { Invoke(value); }

private:
    static Variant ToVariant(T value) {
        if constexpr (std::is_same_v<T, bool>)
            return Variant(value);
        else
            return Variant(static_cast<double>(value));
    }
};

class UIFloatEvent : public UIValueEvent<float> {};
class UIBoolEvent : public UIValueEvent<bool> {};

}  // namespace engine
