#pragma once
// A stage event for tests: counts its runs and calls a hook.

#include <functional>

#include "world/EventBehaviour.h"

namespace stage_tree_test {

class EventProbe : public Tamsel::EventBehaviour {
public:
    int executions = 0;
    std::function<void()> onExecute;

protected:
    void Execute() override {
        ++executions;
        if (onExecute) onExecute();
    }
};

}  // namespace stage_tree_test
