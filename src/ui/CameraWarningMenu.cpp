/*
 * Lets the overlay handle the change first, then passes the inverted flag to the garden menu, if
 * there is one.
 */
#include "ui/CameraWarningMenu.h"

#include "engine/reflect/Registry.h"
#include "ui/MenuUIBehaviour.h"

namespace Tamsel {

ENGINE_REGISTER(CameraWarningMenu, OverlayMenu) {}

void CameraWarningMenu::SetAroundStatus(bool a_open) {
    OverlayMenu::SetAroundStatus(a_open);
    if (MenuUIBehaviour* menu = MenuUIBehaviour::main.get()) menu->EnableStaticText(!a_open);
}

}  // namespace Tamsel
