#pragma once
// What one finished stage changed: the four currencies before and after (summed, before the
// save clamps them) and the rewards granted per level reached. Built once by the stage mode
// after it granted everything; the result screen only replays it.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/ShopItem.h"

namespace Tamsel {

class Character;

struct StageResult {
    struct Item {
        int32_t oldValue = 0;
        int32_t newValue = 0;
        int32_t difference() const { return newValue - oldValue; }
    };
    // The level reached and what it granted.
    using LevelRewards = std::pair<int, std::vector<ShopItem::SpiceBagReward>>;

    Item seed;
    Item pollen;
    Item crystal;
    Item spectra;
    // One entry per crystal level that gave fragments.
    std::vector<LevelRewards> spiceFragmentsGained;
    // One entry per seed level reached: the contents of the bag opened for it.
    std::vector<LevelRewards> spiceBagRewardsGained;
    // A stage gains no character: always empty.
    std::vector<std::vector<std::shared_ptr<Character>>> charactersGained;
    // A stage rewards no gems: always none.
    std::optional<std::vector<int32_t>> gemRewarded;

    int totalCharactersGained() const {
        int n = 0;
        for (const auto& level : charactersGained) n += static_cast<int>(level.size());
        return n;
    }
};

}  // namespace Tamsel
