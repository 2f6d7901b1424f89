#pragma once
// What a button or another control calls: listeners added by code, and calls authored in
// content, each naming a component, one of its registered methods and a fixed argument.
//   "onClick": {"calls": [{"target": {"component": [12, "HudComponent"]}, "method": "OnGamePause"},
//                         {"target": {"component": [12, "HudComponent"]}, "method": "OnSpiceDialog",
//                          "argument": "Int", "intArgument": 1}]}

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

struct PersistentCall {
    enum class Argument { None = 0, Int = 1, Float = 2, String = 3, Bool = 4 };

    Ref<Behaviour> target;
    std::string method;
    Argument argument = Argument::None;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;

    // Calls the method; a missing target or method, or arguments that do not fit, is logged
    // and skipped. Returns whether the call was made.
    bool Invoke() const;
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

}  // namespace engine
