#pragma once
// The notice the HUD host opens when the light catcher is asked for without a usable camera
// picture. While it is open the HUD shows its pause state, and an old garden scene's static
// texts are hidden.

#include "engine/core/Object.h"
#include "ui/NavigatedMenuBehaviour.h"

namespace engine {
class Animator;
}

namespace Tamsel {

class CameraWarningMenu : public NavigatedMenuBehaviour {
public:
    engine::Ref<engine::Animator> animator;

    void Close() override;
    void SetAroundStatus(bool a_open) override;

private:
    bool closed_ = false;
};

}  // namespace Tamsel
