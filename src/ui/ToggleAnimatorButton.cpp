/*
 * Puts a toggle on its own object at run time and passes its changes on in a chain: the toggle's
 * event raises onValueChanged, and a listener there drives the animator and onSelected. Until
 * Awake has made the toggle, the getters return false and the setters do nothing.
 */
#include "ui/ToggleAnimatorButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace Tamsel {

void ToggleAnimatorButton::Awake() {
    engine::Toggle* t = gameObject().AddComponent<engine::Toggle>();
    toggle = t;
    t->targetGraphic = targetGraphic;
    // The colours are edited in a copy and written back whole, which keeps the other colours.
    engine::ColorBlock colors = t->colors;
    colors.disabledColor = colors.normalColor;
    t->colors = colors;
    t->onValueChanged.Add([this](bool on) { onValueChanged.Invoke(on); });
    // OnToggleChanged listens to this class's event, not the toggle's, so invoking onValueChanged
    // directly moves the animator too, without changing the toggle.
    onValueChanged.Add([this](bool on) { OnToggleChanged(on); });
}

void ToggleAnimatorButton::OnToggleChanged(bool on) {
    if (engine::Animator* a = animator.get()) a->SetBool(IsOnParameter, on);
    if (on) onSelected.Invoke();
}

bool ToggleAnimatorButton::isOn() const {
    const engine::Toggle* t = toggle.get();
    return t && t->isOn();
}

void ToggleAnimatorButton::SetIsOn(bool on) {
    if (engine::Toggle* t = toggle.get()) t->SetIsOn(on);
}

bool ToggleAnimatorButton::interactable() const {
    const engine::Toggle* t = toggle.get();
    return t && t->interactable();
}

void ToggleAnimatorButton::SetInteractable(bool on) {
    if (engine::Toggle* t = toggle.get()) t->SetInteractable(on);
}

ENGINE_REGISTER(ToggleAnimatorButton, engine::Behaviour) {
    type.Field("animator", &ToggleAnimatorButton::animator);
    type.Field("targetGraphic", &ToggleAnimatorButton::targetGraphic);
    type.Field("onValueChanged", &ToggleAnimatorButton::onValueChanged);
    type.Field("onSelected", &ToggleAnimatorButton::onSelected);
    type.Method("SetIsOn", &ToggleAnimatorButton::SetIsOn);
}

}  // namespace Tamsel
