#pragma once
// The notice the HUD host opens when the light catcher is asked for without a usable camera
// picture. While it is open the HUD shows its pause state, and an old garden scene's static
// texts are hidden.

#include "ui/OverlayMenu.h"

namespace Tamsel {

class CameraWarningMenu : public OverlayMenu {
public:
    CameraWarningMenu() { hudState = HudState::Pause; }

    void SetAroundStatus(bool a_open) override;
};

}  // namespace Tamsel
