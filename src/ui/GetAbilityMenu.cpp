/*
 * Fills an in-scene panel from an ability: the name and description keys pass through
 * AnnouncementText into the localizable texts, and the image goes to the icon.
 */
#include "ui/GetAbilityMenu.h"

#include "data/Ability.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Image.h"
#include "foundation/LocalizableBase.h"
#include "foundation/Utility.h"
#include "ui/AnnouncementText.h"

namespace Tamsel {

void GetAbilityMenu::Awake() {
    main = Utility::EnsureInstance(main, this);
}

void GetAbilityMenu::ShowAbility(const std::shared_ptr<Ability>& ability) {
    // The panel opens before the null check, so a missing ability still opens it, with whatever it
    // showed before.
    SetIsOpen(true);
    if (!ability) return;
    // Each of the three references is optional; an unset one leaves only its own part unfilled.
    if (LocalizableBase* t = abilityTitle.get())
        t->Translate(Translation(AnnouncementText(ability->abilityNameKey)));
    if (LocalizableBase* t = abilityDescription.get())
        t->Translate(Translation(AnnouncementText(ability->abilityDescriptionKey)));
    if (engine::Image* icon = abilityIcon.get()) icon->sprite = ability->abilityImage;
}

ENGINE_REGISTER(GetAbilityMenu, SubMenuComponent) {
    type.Field("abilityTitle", &GetAbilityMenu::abilityTitle);
    type.Field("abilityDescription", &GetAbilityMenu::abilityDescription);
    type.Field("abilityIcon", &GetAbilityMenu::abilityIcon);
    type.Method("Close", &GetAbilityMenu::Close);
}

}  // namespace Tamsel
