#pragma once
// Shop entries. A spice bag is a bundle of ability fragments by rarity: opening one draws
// distinct abilities from those the player may receive and spreads the fragments over them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "foundation/LocalizationKey.h"
#include "game/Ability.h"

namespace Tamsel {

class ShopItem : public engine::Asset {
public:
    std::shared_ptr<engine::Sprite> displayImage;

    // One rarity group of a bag.
    struct SpiceBagContainer {
        AbilityRarity rarity = AbilityRarity::Normal;
        int32_t differentSpices = 0;  // distinct abilities of that rarity
        int32_t defaultAmount = 0;    // fragments of the group, at least one per ability
    };

    // One rewarded ability, for the spice-bag presentation.
    struct SpiceBagReward {
        int32_t previousFragments = 0;  // the ability's fragments when the reward was made
        int32_t spiceFragments = 0;     // fragments given by the draw
        int32_t spiceBonus = 0;         // 1 when the first-time bonus applies
        std::shared_ptr<Ability> spice;
        engine::Ref<ShopItem> parentBag;  // none for crystal-level rewards

        // The first-time bonus is one full use.
        int32_t totalFragments() const {
            return spiceFragments + spiceBonus * (spice ? spice->requirement : 0);
        }
    };

    // Steps 1 to 6 of opening a bag: picks distinct abilities per container and spreads the
    // fragments; `currentFragments` gives an ability's stored fragments. Changes nothing else.
    // With no abilities it logs "There are no unlocked abilities!" and gives nothing.
    std::vector<SpiceBagReward> DrawSpiceBag(const std::vector<SpiceBagContainer>& contains,
                                             const std::vector<std::shared_ptr<Ability>>& abilities,
                                             const std::function<int32_t(IntHash)>& currentFragments);
};

// A shop entry bought with gems.
class ShopIngameItem : public ShopItem {
public:
    LocalizationKey itemNameKey = LocalizationKey::None;
    LocalizationKey descriptionKey = LocalizationKey::None;
    int32_t priceGem = 0;
};

class ShopItemSpiceBag : public ShopIngameItem {
public:
    std::vector<SpiceBagContainer> contains;
    std::vector<int32_t> gardenPrices;

    int32_t TotalSpiceAmount() const;
    // The container of the highest rarity (the first of equals); Normal, 0, 0 when empty.
    SpiceBagContainer GetHighestRaritySettings() const;
};

}  // namespace Tamsel
