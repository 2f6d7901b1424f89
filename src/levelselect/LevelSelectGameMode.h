#pragma once
// The level select's hand-over from a finished stage: why the stage ended and the rewards
// of the level-ups it brought, read when the level select starts again. The mode itself,
// its strip of gardens and its return sequence are built with the level select.

#include <vector>

#include "data/ShopItem.h"

namespace Tamsel {

class LevelSelectGameMode {
public:
    enum class StageEnd { Undefined = 0, CollectedSpectra = 1, Timeout = 2, Reload = 3 };

    // Kept across the scene change back to the level select.
    struct LevelSelectAnim {
        static inline StageEnd stageEndCause = StageEnd::Undefined;
        static inline std::vector<ShopItem::SpiceBagReward> levelUpRewards;
    };

    static void SetStageEndCause(StageEnd cause) { LevelSelectAnim::stageEndCause = cause; }
    static void SetLevelUpRewards(std::vector<ShopItem::SpiceBagReward> rewards) {
        LevelSelectAnim::levelUpRewards = std::move(rewards);
    }
};

}  // namespace Tamsel
