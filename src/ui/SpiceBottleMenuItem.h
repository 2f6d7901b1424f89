#pragma once
// One card of the spice-bottle gift: a spice's title, description, rank, icon and amount.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/SpiceBottleMenu.h"

namespace engine {
class Image;
}

namespace Tamsel {

class LocalizableBase;

class SpiceBottleMenuItem : public engine::Behaviour {
public:
    engine::Ref<LocalizableBase> abilityTitle;
    engine::Ref<LocalizableBase> abilityDescription;
    engine::Ref<LocalizableBase> abilityRankText;
    engine::Ref<engine::Image> abilityIcon;
    engine::Ref<LocalizableBase> messageLocalizable;  // as set in the template
    engine::Ref<LocalizableBase> amountLocalizable;

    // Fills the card, in the current language; nothing for a value without an ability.
    void SetAbility(const SpiceBottleMenu::ItemValue& value);
    void SetAmount(int amount);
};

}  // namespace Tamsel
