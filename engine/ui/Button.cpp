/*
 * Sends pointer clicks and direct Press() calls through one check, so an inactive or
 * non-interactable button never invokes onClick.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Registry.h"

namespace engine {

void Button::OnUIPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

ENGINE_REGISTER(Button, Selectable) {
    type.Field("onClick", &Button::onClick);
    type.Method("Press", &Button::Press);
}

}  // namespace engine
