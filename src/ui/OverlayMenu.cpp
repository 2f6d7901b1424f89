/*
 * Closes the overlay by firing its animator's trigger or destroying its object at once, and tells
 * the HUD whether the menu is open.
 */
#include "ui/OverlayMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

void OverlayMenu::Close() {
    if (closing_) return;
    // Set before either way out and not cleared again, so a second Close during the animation does
    // nothing.
    closing_ = true;
    if (!animator) animator = GetComponent<engine::Animator>();
    engine::Animator* a = animator.get();
    if (a && a->isActiveAndEnabled() && a->HasParameter(CloseTrigger)) {
        a->SetTrigger(CloseTrigger);
        return;
    }
    engine::Object::Destroy(&gameObject());
}

void OverlayMenu::SetAroundStatus(bool a_open) {
    if (HudComponent* hud = HudComponent::main.get()) hud->SetHudState(hudState, a_open);
}

ENGINE_REGISTER(OverlayMenu, NavigatedMenuBehaviour) {
    type.Field("hudState", &OverlayMenu::hudState);
    type.Field("animator", &OverlayMenu::animator);
}

}  // namespace Tamsel
