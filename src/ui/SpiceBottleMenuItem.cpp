/*
 * Turns one ItemValue into a filled card: the texts go through MenuText, the icon is set directly
 * and the count is passed on to SetAmount. SpiceBottleMenu::Start calls SetAbility on each copied
 * card before it shows the first one.
 */
#include "ui/SpiceBottleMenuItem.h"

#include <string>

#include "data/Ability.h"
#include "data/GameSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "foundation/LocalizableBase.h"
#include "ui/MenuText.h"

namespace Tamsel {
void SpiceBottleMenuItem::SetAbility(const SpiceBottleMenu::ItemValue& value) {
    const Ability* ability = value.ability.get();
    if (!ability) return;
    MenuText::ShowKey(abilityTitle.get(), ability->abilityNameKey);
    MenuText::ShowKey(abilityDescription.get(), ability->abilityDescriptionKey);
    // The ability holds just its rarity; the text key for it comes from the settings, and without
    // them the rank text stays as it was.
    if (GameSettings::main)
        MenuText::ShowKey(abilityRankText.get(),
                          GameSettings::main->GetAbilityRarityLocalizationKey(ability->rarity));
    // An ability without an image leaves the template's sprite in place.
    if (abilityIcon && ability->abilityImage) abilityIcon->sprite = ability->abilityImage;
    SetAmount(value.count);
}

void SpiceBottleMenuItem::SetAmount(int amount) {
    MenuText::ShowNumber(amountLocalizable.get(), amount);
}

ENGINE_REGISTER(SpiceBottleMenuItem, engine::Behaviour) {
    type.Field("abilityTitle", &SpiceBottleMenuItem::abilityTitle);
    type.Field("abilityDescription", &SpiceBottleMenuItem::abilityDescription);
    type.Field("abilityRankText", &SpiceBottleMenuItem::abilityRankText);
    type.Field("abilityIcon", &SpiceBottleMenuItem::abilityIcon);
    type.Field("messageLocalizable", &SpiceBottleMenuItem::messageLocalizable);
    type.Field("amountLocalizable", &SpiceBottleMenuItem::amountLocalizable);
}

}  // namespace Tamsel
