#pragma once
// The light catcher's confirm dialog, hosted by the HUD (no flow opens it today). Confirm
// and cancel both close it; while it is open the HUD shows its pause state and an old garden
// scene's static texts are hidden.

#include "ui/OverlayMenu.h"

namespace Tamsel {

class SpendLightChargeMenu : public OverlayMenu {
public:
    SpendLightChargeMenu() { hudState = HudState::Pause; }

    void OnConfirm() { Close(); }
    void OnCancel() { Close(); }
    void SetAroundStatus(bool a_open) override;
};

}  // namespace Tamsel
