#pragma once
// A playable character: its pictures, its body sprites and material, and the ability
// modifiers it carries. The tuning asset lists the characters in the order they are gained:
// the index is the player level that unlocks it and the stored selection.

#include <memory>
#include <vector>

#include "data/AbilityModifier.h"
#include "engine/core/Asset.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "foundation/LocalizationKey.h"

namespace Tamsel {

class Character : public engine::Asset {
public:
    static constexpr int SpriteCount = 11;

    // One effect of wearing the character.
    struct CharacterModifier {
        LocalizationKey abilityNameKey = LocalizationKey::None;
        LocalizationKey abilityDescriptionKey = LocalizationKey::None;
        AbilityModifier modifier;
    };

    std::shared_ptr<engine::Sprite> characterImage;
    LocalizationKey characterNameKey = LocalizationKey::None;
    LocalizationKey characterDescriptionKey = LocalizationKey::None;
    LocalizationKey characterEffectKey0 = LocalizationKey::None;
    LocalizationKey characterEffectKey1 = LocalizationKey::None;
    std::shared_ptr<engine::Template> characterResultTemplate;  // shown in dialogs and cards
    // What the character says as a guide creature: ShowTipsText templates, one drawn per talk.
    // A character without any never shows up as a guide.
    std::vector<std::shared_ptr<engine::Template>> speechTips;
    std::vector<std::shared_ptr<engine::Sprite>> sprites =
        std::vector<std::shared_ptr<engine::Sprite>>(SpriteCount);
    std::shared_ptr<engine::Material> material;
    std::vector<CharacterModifier> modifiers;

    // The body sprite at that index; none outside the array.
    std::shared_ptr<engine::Sprite> GetSprite(int index) const;

    bool OnAfterLoad() override;
};

}  // namespace Tamsel
