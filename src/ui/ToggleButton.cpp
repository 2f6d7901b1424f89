/*
 * Mirrors a toggle assigned from outside by enabling one of its two graphics. Start subscribes to
 * the toggle and paints once; from then on the toggle's change event calls Apply. Without a toggle
 * the button reads as off and not interactable.
 */
#include "ui/ToggleButton.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace Tamsel {

bool ToggleButton::isOn() const {
    const engine::Toggle* t = targetToggle.get();
    return t && t->isOn();
}

void ToggleButton::SetIsOn(bool on) {
    if (engine::Toggle* t = targetToggle.get()) t->SetIsOn(on);
}

bool ToggleButton::interactable() const {
    const engine::Toggle* t = targetToggle.get();
    return t && t->interactable();
}

void ToggleButton::SetInteractable(bool on) {
    if (engine::Toggle* t = targetToggle.get()) t->SetInteractable(on);
}

void ToggleButton::SetNotificationActive(bool isActive) {
    if (engine::SceneObject* o = notificationObject.get()) o->SetActive(isActive);
}

void ToggleButton::Start() {
    engine::Toggle* t = targetToggle.get();
    if (!t) return;
    // The toggle is a separate component and may outlive this one, so the listener holds a ref and
    // checks it before use.
    engine::Ref<ToggleButton> self(this);
    t->onValueChanged.Add([self](bool on) {
        if (self) self->Apply(on);
    });
    // The event reports later changes only, so the state the toggle already has must be painted
    // here.
    Apply(t->isOn());
}

void ToggleButton::Apply(bool on) {
    engine::Toggle* t = targetToggle.get();
    if (!t) return;
    if (engine::Graphic* g = t->targetGraphic.get()) g->SetEnabled(!on);
    if (engine::Graphic* g = t->graphic.get()) g->SetEnabled(on);
}

ENGINE_REGISTER(ToggleButton, engine::Behaviour) {
    type.Field("targetToggle", &ToggleButton::targetToggle);
    type.Field("notificationObject", &ToggleButton::notificationObject);
    type.Method("SetNotificationActive", &ToggleButton::SetNotificationActive);
}

}  // namespace Tamsel
