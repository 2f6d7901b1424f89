/*
 * Gives bounds-checked access to a character's body sprites and, once the asset is loaded, filters
 * its ability modifiers through AbilityModifier::Validate. Modifiers that fail never reach the
 * code that applies them.
 */
#include "data/Character.h"

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

std::shared_ptr<engine::Sprite> Character::GetSprite(int index) const {
    // The sign test comes before the cast to size_t below, where -1 would turn into a huge index.
    // An entry inside the range may still be null.
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        engine::Log::Warning("{}: the character has no sprite {}", name(), index);
        return nullptr;
    }
    return sprites[static_cast<size_t>(index)];
}

bool Character::OnAfterLoad() {
    // An asset without a path is named by its own name in Validate's messages.
    const std::string owner = assetPath().empty() ? name() : assetPath();
    std::vector<CharacterModifier> kept;
    // A rejected modifier takes its name and description keys with it. The others keep their
    // order, and each is validated before it is moved from.
    for (auto& m : modifiers)
        if (m.modifier.Validate(owner)) kept.push_back(std::move(m));
    modifiers = std::move(kept);
    return true;
}

}  // namespace Tamsel

using Tamsel::Character;

ENGINE_REGISTER(Character::CharacterModifier, void) {
    type.Field("abilityNameKey", &Character::CharacterModifier::abilityNameKey);
    type.Field("abilityDescriptionKey", &Character::CharacterModifier::abilityDescriptionKey);
    type.Field("modifier", &Character::CharacterModifier::modifier);
}

ENGINE_REGISTER(Character, engine::Asset) {
    type.Field("characterImage", &Character::characterImage);
    type.Field("characterNameKey", &Character::characterNameKey);
    type.Field("characterDescriptionKey", &Character::characterDescriptionKey);
    type.Field("characterEffectKey0", &Character::characterEffectKey0);
    type.Field("characterEffectKey1", &Character::characterEffectKey1);
    type.Field("characterResultTemplate", &Character::characterResultTemplate);
    type.Field("speechTips", &Character::speechTips);
    type.Field("sprites", &Character::sprites);
    type.Field("material", &Character::material);
    type.Field("modifiers", &Character::modifiers);
}
