/*
 * Checks an ability once its data is loaded, gives rarities their text form, and registers the
 * class and the rarity enum for reflection. OnAfterLoad returns false for a requirement below 1
 * and otherwise hands the modifiers to ValidateModifiers, which prunes the list in place.
 */
#include "data/Ability.h"

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

const char* AbilityRarityName(AbilityRarity rarity) {
    switch (rarity) {
        case AbilityRarity::Normal:
            return "Normal";
        case AbilityRarity::Rare:
            return "Rare";
        case AbilityRarity::SuperRare:
            return "SuperRare";
        case AbilityRarity::UltraRare:
            return "UltraRare";
    }
    return "Unknown";
}

bool Ability::OnAfterLoad() {
    // Every use divides by the requirement; a zero or negative one can only be a typo.
    if (requirement <= 0) {
        engine::Log::Error("{}: the ability's requirement is {}, it must be at least 1", assetPath(),
                           requirement);
        return false;
    }
    // Bad modifiers are dropped without failing the ability, so it can load with an empty list. An
    // asset without a path goes by name() in the log.
    if (modifiers) ValidateModifiers(*modifiers, assetPath().empty() ? name() : assetPath());
    return true;
}

}  // namespace Tamsel

using Tamsel::Ability;
using Tamsel::AbilityRarity;

ENGINE_REGISTER_ENUM(Tamsel::AbilityRarity, {{"Normal", 0}, {"Rare", 1}, {"SuperRare", 2}, {"UltraRare", 3}});

ENGINE_REGISTER(Ability, engine::Asset) {
    type.Field("id", &Ability::id);
    type.Field("abilityNameKey", &Ability::abilityNameKey);
    type.Field("abilityDescriptionKey", &Ability::abilityDescriptionKey);
    type.Field("abilityImage", &Ability::abilityImage);
    type.Field("rarity", &Ability::rarity);
    type.Field("requirement", &Ability::requirement);
    type.Field("modifiers", &Ability::modifiers);
}
