/*
 * Stores the on/off value and mirrors it onto the graphic's enabled flag; a click goes through
 * SetIsOn, the path that notifies listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    const bool changed = on != isOnValue;
    isOnValue = on;
    UpdateGraphic();
    // Fired last, so a listener already reads the new value from isOn(); setting the same value
    // again fires nothing.
    if (changed) onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOnValue = on;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOnValue);
}

void Toggle::OnUIPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOnValue);
}

// The registered isOn field can be written without a setter, so the graphic is brought in line
// here.
void Toggle::OnEnable() {
    UpdateGraphic();
}

ENGINE_REGISTER(Toggle, Selectable) {
    type.Field("graphic", &Toggle::graphic);
    type.Field("isOn", &Toggle::isOnValue);
    type.Field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace engine
