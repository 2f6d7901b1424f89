/*
 * Stores the button it finds in the reference, so later enables skip the lookup; without one,
 * enabling changes nothing.
 */
#include "ui/ButtonReenabler.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"

namespace Tamsel {

void ButtonReenabler::OnEnable() {
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.get()) b->SetInteractable(true);
}

ENGINE_REGISTER(ButtonReenabler, engine::Behaviour) {
    type.Field("button", &ButtonReenabler::button);
}

}  // namespace Tamsel
