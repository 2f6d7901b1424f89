/*
 * SetAbility is the one switch between a filled and an empty slot: it stores the ability, then
 * brings the icon and button into line with it.
 */
#include "ui/HudSpiceSlot.h"

#include "data/Ability.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Tamsel {

void HudSpiceSlot::SetAbility(std::shared_ptr<Ability> a) {
    abilityValue = std::move(a);
    engine::Image* icon = iconImage.get();
    engine::Button* b = button.get();
    if (abilityValue) {
        if (icon) {
            icon->SetEnabled(true);
            icon->sprite = abilityValue->abilityImage;
        }
        if (b) b->SetInteractable(true);
    } else {
        if (icon) {
            icon->SetEnabled(false);
            // Dropping the sprite as well leaves the disabled icon with no hold on the last
            // ability's image.
            icon->sprite.reset();
        }
        if (b) b->SetInteractable(false);
    }
}

ENGINE_REGISTER(HudSpiceSlot, engine::Behaviour) {
    type.Field("iconImage", &HudSpiceSlot::iconImage);
    type.Field("button", &HudSpiceSlot::button);
}

}  // namespace Tamsel
