#pragma once
// The spice dialog, hosted by the HUD from a spice slot: the icon, name and description of
// the slot's spice, with previous and next over the filled slots. Every HUD part but the
// spice slots hides while it is open; tapping another slot switches it. Its closing
// animation ends with its destruction (OnCloseComplete or AnimStateEndDestroy).

#include <memory>

#include "engine/core/Object.h"
#include "ui/OverlayMenu.h"

namespace engine {
class Image;
}

namespace Tamsel {

class Ability;
class LocalizableBase;

class SpiceDialogMenu : public OverlayMenu {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<LocalizableBase> nameText;
    engine::Ref<LocalizableBase> descriptionText;
    std::shared_ptr<Ability> currentAbility;
    int currentSlot = 0;

    SpiceDialogMenu() { hudState = HudState::SpiceDialog; }

    int slot() const { return currentSlot; }
    // Shows the slot's spice of the current selection (an empty slot: no icon, no texts).
    void SetSlot(int s);
    void OnNext() { Step(1); }
    void OnPrev() { Step(-1); }
    void OnClose() { Close(); }
    void OnCloseComplete();

private:
    // The first slot from the current one, `direction` at a time, that holds a spice.
    void Step(int direction);
};

}  // namespace Tamsel
