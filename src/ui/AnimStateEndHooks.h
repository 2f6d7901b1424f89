#pragma once
// Ends a panel when one state of its animator has played to its end (normalized time 1 or
// more), checked on every update of that state: AnimStateEndDeactivate deactivates the
// animated object, AnimStateEndDestroy destroys it (the usual end of an overlay menu closed by
// "Close"), AnimStateEndSubMenuClose closes the object's sub-menu panel (nothing without one).
// Each sits on the animator's object and names its state.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
struct AnimatorStateInfo;
}  // namespace engine

namespace Tamsel {

class AnimStateEndHook : public engine::Behaviour {
public:
    // The state watched (short name or full path).
    std::string state = "close";
    // Unset: the animator of this object.
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void OnDestroy() override;

protected:
    // Runs once per state entry, when the state reaches its end.
    virtual void OnStateEnd(engine::SceneObject& animated) = 0;

private:
    int listener_ = -1;
    bool ended_ = false;
};

class AnimStateEndDeactivate : public AnimStateEndHook {
protected:
    void OnStateEnd(engine::SceneObject& animated) override;
};

class AnimStateEndDestroy : public AnimStateEndHook {
protected:
    void OnStateEnd(engine::SceneObject& animated) override;
};

class AnimStateEndSubMenuClose : public AnimStateEndHook {
protected:
    void OnStateEnd(engine::SceneObject& animated) override;
};

}  // namespace Tamsel
