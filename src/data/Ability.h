#pragma once
// An ability (a spice): a data asset whose modifiers change the game while it is in use.
// `requirement` fragments in the saved record make one use.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/AbilityModifier.h"
#include "engine/core/Asset.h"
#include "engine/render/Sprite.h"
#include "foundation/IntHash.h"
#include "foundation/LocalizationKey.h"

namespace Tamsel {

enum class AbilityRarity { Normal = 0, Rare = 1, SuperRare = 2, UltraRare = 3 };
inline constexpr int kAbilityRarityCount = 4;
const char* AbilityRarityName(AbilityRarity rarity);

class Ability : public engine::Asset {
public:
    IntHash id;
    LocalizationKey abilityNameKey = LocalizationKey::None;
    LocalizationKey abilityDescriptionKey = LocalizationKey::None;
    std::shared_ptr<engine::Sprite> abilityImage;  // icon shown by the menus
    AbilityRarity rarity = AbilityRarity::Normal;
    // Fragments per use; at least 1 (an asset with less is rejected when it loads).
    int32_t requirement = 1;
    std::optional<std::vector<AbilityModifier>> modifiers;

    bool OnAfterLoad() override;
};

}  // namespace Tamsel
