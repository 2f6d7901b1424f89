/*
 * Uses the object's own active flag as the open state, so there is no second flag to keep in step.
 */
#include "ui/SubMenuComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

bool SubMenuComponent::isOpen() const {
    return gameObject().activeSelf();
}

void SubMenuComponent::SetIsOpen(bool open) {
    if (open == gameObject().activeSelf()) return;
    gameObject().SetActive(open);
    if (open)
        OnOpen();
    else
        OnClose();
}

ENGINE_REGISTER(SubMenuComponent, engine::Behaviour) {
    // Writing the reflected property also goes through SetIsOpen and so runs the hooks.
    type.Property("isOpen", &SubMenuComponent::isOpen, &SubMenuComponent::SetIsOpen);
}

}  // namespace Tamsel
