#pragma once
// Shop entries. A spice bag is a bundle of ability fragments by rarity: opening one draws
// distinct abilities from those the player may receive and spreads the fragments over them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Ability.h"
#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "foundation/LocalizationKey.h"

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

        // The first-time bonus (one full use) applies when the saved record never had the
        // ability and the tuning enables it.
        void setFragmentBonus();
        int32_t totalFragments() const {
            return spiceFragments + spiceBonus * (spice ? spice->requirement : 0);
        }
    };

    // Opens a bag over `abilities`: draws, then adds each reward's fragments (with its
    // first-time bonus) to the saved record and achieves RESULT_GET_SPICE when a usable count
    // rose. The record is changed, not saved. With no abilities, or no record, nothing changes.
    std::vector<SpiceBagReward> OpenSpiceBag(const std::vector<SpiceBagContainer>& contains,
                                             const std::vector<std::shared_ptr<Ability>>& abilities);

    // The draw alone: picks distinct abilities per container and spreads the fragments;
    // `currentFragments` gives an ability's stored fragments. Changes nothing else.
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

    // The saved record holds at least the price in gems.
    bool CanAfford() const;
};

class ShopItemSpiceBag : public ShopIngameItem {
public:
    std::vector<SpiceBagContainer> contains;
    std::vector<int32_t> gardenPrices;

    // Opens the bag over the abilities the player may receive now.
    std::vector<SpiceBagReward> OpenSpiceBag();
    int32_t TotalSpiceAmount() const;
    // The container of the highest rarity (the first of equals); Normal, 0, 0 when empty.
    SpiceBagContainer GetHighestRaritySettings() const;
};

// A slot of the in-game daily shop: an ability's fragments for gems, or a free pack.
class ShopDailyItem : public ShopIngameItem {
public:
    enum class ItemType { DailySale = 0, FreeItem = 1, DailySaleGems = 2 };

    std::shared_ptr<Ability> assignedAbility;
    int32_t amount = 10;
    int32_t assignedIndex = 0;  // the slot of the saved record's shop info
    ItemType type = ItemType::DailySale;

    // Affordable, and its slot is still open (not bought, or the free pack not used).
    bool CanAfford() const;
};

}  // namespace Tamsel
