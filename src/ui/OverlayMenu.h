#pragma once
// A hosted overlay menu that hides the HUD parts of its state while open and closes by its
// animator's "Close" trigger (destroyed by an AnimStateEndDestroy at the end of the closing
// state), or at once when it has no animator with that trigger.

#include "engine/core/Object.h"
#include "ui/HudComponent.h"
#include "ui/NavigatedMenuBehaviour.h"

namespace engine {
class Animator;
}

namespace Tamsel {

class OverlayMenu : public NavigatedMenuBehaviour {
public:
    HudState hudState = HudState::Pause;
    // Unset: the animator of this object, if any.
    engine::Ref<engine::Animator> animator;

    void Close() override;
    void SetAroundStatus(bool a_open) override;
    bool closing() const { return closing_; }

private:
    bool closing_ = false;
};

}  // namespace Tamsel
