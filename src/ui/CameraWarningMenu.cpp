#include "ui/CameraWarningMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "ui/HudComponent.h"
#include "ui/MenuUIBehaviour.h"

namespace Tamsel {

ENGINE_REGISTER(CameraWarningMenu, NavigatedMenuBehaviour) {
    type.Field("animator", &CameraWarningMenu::animator);
}

void CameraWarningMenu::Close() {
    if (closed_) return;
    closed_ = true;
    engine::Animator* a = animator.get();
    if (a && a->isActiveAndEnabled() && a->HasParameter(CloseTrigger))
        a->SetTrigger(CloseTrigger);
    else
        engine::Object::Destroy(&gameObject());
}

void CameraWarningMenu::SetAroundStatus(bool a_open) {
    if (HudComponent* hud = HudComponent::main.get()) hud->SetHudState(HudState::Pause, a_open);
    if (MenuUIBehaviour* menu = MenuUIBehaviour::main.get()) menu->EnableStaticText(!a_open);
}

}  // namespace Tamsel
