/*
 * Ties the dialog's open state to the static text of the current MenuUIBehaviour, when there is
 * one, and registers both button handlers by name.
 */
#include "levelselect/SpendLightChargeMenu.h"

#include "engine/reflect/Registry.h"
#include "ui/MenuUIBehaviour.h"

namespace Tamsel {

void SpendLightChargeMenu::SetAroundStatus(bool a_open) {
    OverlayMenu::SetAroundStatus(a_open);
    if (MenuUIBehaviour* old = MenuUIBehaviour::main.get()) old->EnableStaticText(!a_open);
}

ENGINE_REGISTER(SpendLightChargeMenu, OverlayMenu) {
    type.Method("OnConfirm", &SpendLightChargeMenu::OnConfirm);
    type.Method("OnCancel", &SpendLightChargeMenu::OnCancel);
}

}  // namespace Tamsel
