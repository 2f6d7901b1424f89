/*
 * Decides what a spice bag yields and whether a shop entry can be bought. ShopItemSpiceBag passes
 * its containers and the currently unlocked abilities to ShopItem::OpenSpiceBag, which lets
 * DrawSpiceBag choose the rewards and then books them into the live saved record. The draw sees
 * stored fragments only through a callback and does not change the record. The CanAfford checks
 * read that same record and answer false when there is none.
 */
#include "data/ShopItem.h"

#include <algorithm>
#include <array>

#include "data/GameSettings.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {
namespace {

// Rarities index fixed-size arrays in the draw, so a value from asset data must pass this test
// before it is used.
bool ValidRarity(AbilityRarity r) {
    const int i = static_cast<int>(r);
    return i >= 0 && i < kAbilityRarityCount;
}

}  // namespace

// Has to run before the reward's fragments are added, because it asks the inventory whether the
// ability was ever unlocked. With 4 drawn fragments and a requirement of 10, a bonus of 1 makes
// totalFragments 14.
void ShopItem::SpiceBagReward::setFragmentBonus() {
    const SaveState* record = SaveState::main();
    const bool neverOwned = record && spice && !record->inventory.IsAbilityEverUnlocked(spice.get());
    spiceBonus = neverOwned && GameSettings::main && GameSettings::main->enableFirstSpiceBonus ? 1 : 0;
}

std::vector<ShopItem::SpiceBagReward> ShopItem::OpenSpiceBag(
    const std::vector<SpiceBagContainer>& contains, const std::vector<std::shared_ptr<Ability>>& abilities) {
    SaveState* record = SaveState::main();
    if (!record) {
        engine::Log::Error("{}: a spice bag was opened with no saved record to receive it", name());
        return {};
    }
    Inventory& inventory = record->inventory;
    std::vector<SpiceBagReward> rewards = DrawSpiceBag(
        contains, abilities, [&inventory](IntHash id) { return inventory.GetAbilityFragments(id); });
    bool usableRose = false;
    for (SpiceBagReward& r : rewards) {
        r.setFragmentBonus();
        // Usable counts are compared around the addition because new fragments need not complete a
        // further use; progress is achieved only when one of them rose.
        const int before = inventory.GetAbilityUsableCount(r.spice.get());
        inventory.AddAbilityFragments(r.spice->id, r.totalFragments());
        if (inventory.GetAbilityUsableCount(r.spice.get()) > before) usableRose = true;
    }
    if (usableRose) record->progress.Achieve(ProgressKey::RESULT_GET_SPICE);
    return rewards;
}

std::vector<ShopItem::SpiceBagReward> ShopItem::DrawSpiceBag(
    const std::vector<SpiceBagContainer>& contains, const std::vector<std::shared_ptr<Ability>>& abilities,
    const std::function<int32_t(IntHash)>& currentFragments) {
    std::vector<SpiceBagReward> result;
    // Ids of each rarity still to be picked, in ability order.
    std::array<std::vector<std::shared_ptr<Ability>>, kAbilityRarityCount> pool;
    // Remembers which rarities had abilities at the start. The pools shrink while picking, so an
    // empty pool later does not mean that the rarity was missing.
    std::array<bool, kAbilityRarityCount> inPool{};
    for (const auto& a : abilities) {
        if (!a) continue;
        if (!ValidRarity(a->rarity)) {
            engine::Log::Warning("{}: the ability's rarity {} is unknown; it is left out of the bag",
                                 a->assetPath(), static_cast<int>(a->rarity));
            continue;
        }
        const int r = static_cast<int>(a->rarity);
        pool[r].push_back(a);
        inPool[r] = true;
    }
    if (std::none_of(inPool.begin(), inPool.end(), [](bool b) { return b; })) {
        // Thrown here, this would end the end-of-stage rewards before the stage is saved.
        engine::Log::Error("There are no unlocked abilities!");
        return result;
    }

    std::vector<SpiceBagContainer> working = contains;
    std::array<int32_t, kAbilityRarityCount> count{};
    std::array<bool, kAbilityRarityCount> hasCount{};
    std::array<std::vector<size_t>, kAbilityRarityCount> rewardsOf;  // indices into result

    for (size_t ci = 0; ci < working.size(); ++ci) {
        // A copy, because the push_back further down can reallocate `working` and would leave a
        // reference dangling.
        const SpiceBagContainer c = working[ci];
        if (!ValidRarity(c.rarity)) {
            engine::Log::Warning("{}: a container's rarity {} is unknown; it is skipped", assetPath(),
                                 static_cast<int>(c.rarity));
            continue;
        }
        const int r = static_cast<int>(c.rarity);
        if (inPool[r]) {
            // Raised to differentSpices so that each pick can get one fragment. For 2 abilities
            // and 10 fragments, the picks use 2 and leave 8 to spread; for 3 abilities and an
            // amount of 1, the count becomes 3 and nothing is left.
            count[r] = std::max(c.defaultAmount, c.differentSpices);
            hasCount[r] = true;
            for (int32_t k = 0; k < c.differentSpices; ++k) {
                if (pool[r].empty()) {
                    engine::Log::Warning("Not enough abilities with rarity '{}' are in the Ability list!",
                                         AbilityRarityName(c.rarity));
                    break;
                }
                const int pick = engine::Random::Range(0, static_cast<int>(pool[r].size()));
                SpiceBagReward reward;
                reward.spice = pool[r][static_cast<size_t>(pick)];
                reward.previousFragments = currentFragments ? currentFragments(reward.spice->id) : 0;
                reward.spiceFragments = 1;
                reward.spiceBonus = 0;
                reward.parentBag = engine::Ref<ShopItem>(this);
                rewardsOf[r].push_back(result.size());
                result.push_back(std::move(reward));
                // Removing the picked entry keeps the next pick of this rarity from landing on it
                // again.
                pool[r].erase(pool[r].begin() + pick);
                --count[r];
            }
            continue;
        }
        engine::Log::Warning("No ability with rarity '{}' is in the Ability list!",
                             AbilityRarityName(c.rarity));
        // Looks down for the nearest rarity that has abilities and moves the group's fragments
        // there; higher rarities are not tried.
        int lower = r - 1;
        while (lower >= 0 && !inPool[lower]) --lower;
        if (lower < 0) {
            // Nowhere to fall to: the group is dropped rather than handed to nobody.
            engine::Log::Warning(
                "No lower rarity has abilities either; the '{}' group of {} fragments is dropped",
                AbilityRarityName(c.rarity), c.defaultAmount);
            continue;
        }
        auto existing = std::find_if(working.begin(), working.end(), [lower](const SpiceBagContainer& w) {
            return static_cast<int>(w.rarity) == lower;
        });
        if (existing != working.end()) {
            existing->defaultAmount += c.defaultAmount;
            engine::Log::Info("Added amount to existing rarity container!");
            // A container handled earlier has already set its count, so the amount is added there
            // too. If 8 fragments were left after its picks and 5 fall down, 13 are spread. One
            // still to come reads the raised defaultAmount at its turn.
            if (hasCount[lower]) count[lower] += c.defaultAmount;
        } else {
            // The loop reaches the appended container later. Its rarity has abilities, so it
            // cannot fall further and the loop ends.
            working.push_back({static_cast<AbilityRarity>(lower), c.differentSpices, c.defaultAmount});
            engine::Log::Info("Added amount to new rarity container!");
        }
    }

    // Spreading waits until all picks are made and all fallen amounts are added, so every reward
    // of a rarity can receive from its full count.
    for (const SpiceBagContainer& c : working) {
        if (!ValidRarity(c.rarity)) continue;
        const int r = static_cast<int>(c.rarity);
        if (!inPool[r]) continue;
        // A group that made no reward has nobody to receive its fragments.
        if (rewardsOf[r].empty()) count[r] = 0;
        // Each remaining fragment goes to a random reward of its rarity. The count ends at zero,
        // so a second container of the same rarity spreads nothing more.
        for (; count[r] > 0; --count[r]) {
            const int pick = engine::Random::Range(0, static_cast<int>(rewardsOf[r].size()));
            ++result[rewardsOf[r][static_cast<size_t>(pick)]].spiceFragments;
        }
    }

    // Sorted last, because rewardsOf holds positions in `result` that sorting would invalidate.
    // Rewards of equal rarity keep the order in which they were drawn.
    std::stable_sort(result.begin(), result.end(), [](const SpiceBagReward& a, const SpiceBagReward& b) {
        return static_cast<int>(a.spice->rarity) < static_cast<int>(b.spice->rarity);
    });
    return result;
}

bool ShopIngameItem::CanAfford() const {
    const SaveState* record = SaveState::main();
    return record && record->inventory.gem >= priceGem;
}

std::vector<ShopItem::SpiceBagReward> ShopItemSpiceBag::OpenSpiceBag() {
    if (!GameSettings::main) {
        engine::Log::Error("{}: a spice bag was opened before the tuning asset was set", name());
        return {};
    }
    // The qualified name selects the base class version, which this class's own OpenSpiceBag
    // hides.
    return ShopItem::OpenSpiceBag(contains, GameSettings::main->GetUnlockedAbilities());
}

bool ShopDailyItem::CanAfford() const {
    if (!ShopIngameItem::CanAfford()) return false;
    // main() cannot be null here, since the base check has already failed without a record.
    const SaveState::ShopInfo& shop = SaveState::main()->shopInfo;
    // Both sale types read the daily-sale flags; only FreeItem reads the free-pack ones.
    const auto& slots = type == ItemType::FreeItem ? shop.freePackHasUsed : shop.dailySaleHasPurchased;
    // An index outside the stored list counts as not available, with no fallback to the first
    // slot.
    if (assignedIndex < 0 || assignedIndex >= static_cast<int>(slots.size())) return false;
    return !static_cast<bool>(slots[static_cast<size_t>(assignedIndex)]);
}

int32_t ShopItemSpiceBag::TotalSpiceAmount() const {
    // Summed in 64 bits and then clamped, so large amounts stop at the int32 limits and do not
    // overflow.
    int64_t sum = 0;
    for (const auto& c : contains) sum += c.defaultAmount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

ShopItem::SpiceBagContainer ShopItemSpiceBag::GetHighestRaritySettings() const {
    SpiceBagContainer best;
    // Needed because `best` starts at rarity Normal: a bag holding only Normal containers would
    // never beat it and would return zero amounts.
    bool any = false;
    for (const auto& c : contains)
        if (!any || static_cast<int>(c.rarity) > static_cast<int>(best.rarity)) {
            best = c;
            any = true;
        }
    return best;
}

}  // namespace Tamsel

using Tamsel::ShopDailyItem;
using Tamsel::ShopIngameItem;
using Tamsel::ShopItem;
using Tamsel::ShopItemSpiceBag;

ENGINE_REGISTER(ShopItem::SpiceBagContainer, void) {
    type.Field("rarity", &ShopItem::SpiceBagContainer::rarity);
    type.Field("differentSpices", &ShopItem::SpiceBagContainer::differentSpices);
    type.Field("defaultAmount", &ShopItem::SpiceBagContainer::defaultAmount);
}

ENGINE_REGISTER(ShopItem, engine::Asset) {
    type.Field("displayImage", &ShopItem::displayImage);
}
ENGINE_REGISTER(ShopIngameItem, ShopItem) {
    type.Field("itemNameKey", &ShopIngameItem::itemNameKey);
    type.Field("descriptionKey", &ShopIngameItem::descriptionKey);
    type.Field("priceGem", &ShopIngameItem::priceGem);
}
ENGINE_REGISTER(ShopItemSpiceBag, ShopIngameItem) {
    type.Field("contains", &ShopItemSpiceBag::contains);
    type.Field("gardenPrices", &ShopItemSpiceBag::gardenPrices);
}

// The numbers repeat the enumerator values of ItemType and have to be kept equal to them.
ENGINE_REGISTER_ENUM(Tamsel::ShopDailyItem::ItemType,
                     {{"DailySale", 0}, {"FreeItem", 1}, {"DailySaleGems", 2}});

ENGINE_REGISTER(ShopDailyItem, ShopIngameItem) {
    type.Field("assignedAbility", &ShopDailyItem::assignedAbility);
    type.Field("amount", &ShopDailyItem::amount);
    type.Field("assignedIndex", &ShopDailyItem::assignedIndex);
    type.Field("type", &ShopDailyItem::type);
}
