/*
 * Combines the control's own flag, the permission of the groups above and a held press into one
 * state, and tints the target graphic with that state's colour. The setters and pointer handlers
 * change their flag first and then call ApplyState, which derives the state afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    interactableValue = v;
    // A press dropped here cannot show again if the control is made interactable before the touch
    // ends.
    if (!v) pressed_ = false;
    ApplyState();
}

Selectable::State Selectable::currentState() const {
    // Tested first, so a press still held under a forbidding group shows as disabled.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::RefreshState(bool groupsAllowInteraction) {
    groupsAllow_ = groupsAllowInteraction;
    ApplyState();
}

void Selectable::ApplyState() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (currentState()) {
        case State::Normal:
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->SetTintColor(c * colors.colorMultiplier);
}

void Selectable::OnUIPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}

// Works on a disabled control too, so a release is never missed.
void Selectable::OnUIPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

void Selectable::Awake() {
    ApplyState();
}

void Selectable::OnDisable() {
    pressed_ = false;
}

ENGINE_REGISTER(ColorBlock, void) {
    type.Field("normalColor", &ColorBlock::normalColor);
    type.Field("pressedColor", &ColorBlock::pressedColor);
    type.Field("disabledColor", &ColorBlock::disabledColor);
    type.Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

ENGINE_REGISTER(Selectable, Behaviour) {
    type.Field("interactable", &Selectable::interactableValue);
    type.Field("targetGraphic", &Selectable::targetGraphic);
    type.Field("colors", &Selectable::colors);
}

}  // namespace engine
