/*
 * Looks up the rewards a level earned in the panel's copy of the stage result, and reports the
 * panel open while its object is active.
 */
#include "ui/ResultReward.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

namespace {
// The pointer leads into the list itself, so it holds only until stageResult is next written.
const std::vector<ShopItem::SpiceBagReward>* Find(const std::vector<StageResult::LevelRewards>& list,
                                                  int level) {
    for (const auto& [l, rewards] : list)
        if (l == level) return &rewards;
    return nullptr;
}
}  // namespace

bool ResultReward::isOpened() const {
    return gameObject().activeSelf();
}

// Spice bags belong to seed levels alone; another currency finds nothing, even at a matching
// level.
const std::vector<ShopItem::SpiceBagReward>* ResultReward::FindSpiceBagList(int l) const {
    return currencyType == CurrencyType::Seed ? Find(stageResult.spiceBagRewardsGained, l) : nullptr;
}

const std::vector<ShopItem::SpiceBagReward>* ResultReward::FindSpiceFragmentList(int l) const {
    return currencyType == CurrencyType::Crystal ? Find(stageResult.spiceFragmentsGained, l) : nullptr;
}

ENGINE_REGISTER_ENUM(CurrencyType, {{"Seed", 0}, {"Pollen", 1}, {"Crystal", 2}});

ENGINE_REGISTER(ResultReward, engine::Behaviour) {}

}  // namespace Tamsel
