#pragma once
// The level select's game mode. Kept across stages: the hand-over from a finished stage (why
// it ended and the rewards of the level-ups it brought), read when the level select starts
// again. The dialogs of its return sequence release the sequence's wait through
// OnUIConfirm.
// Stand-in: the singleton, the dialog wait and the hand-over; the strip of gardens and the
// return sequence are built with the level select.

#include <vector>

#include "data/ShopItem.h"
#include "engine/core/Object.h"
#include "game/GameMode.h"

namespace Tamsel {

class LevelSelectGameMode : public GameMode {
public:
    enum class StageEnd { Undefined = 0, CollectedSpectra = 1, Timeout = 2, Reload = 3 };

    // Kept across the scene change back to the level select.
    struct LevelSelectAnim {
        static inline StageEnd stageEndCause = StageEnd::Undefined;
        static inline std::vector<ShopItem::SpiceBagReward> levelUpRewards;
    };

    static inline engine::Ref<LevelSelectGameMode> main;

    // A dialog of the return sequence is still open.
    bool awaitingUIConfirm = false;

    void Awake() override;
    // The dialog the sequence waits for has closed.
    void OnUIConfirm() { awaitingUIConfirm = false; }

    static void SetStageEndCause(StageEnd cause) { LevelSelectAnim::stageEndCause = cause; }
    static void SetLevelUpRewards(std::vector<ShopItem::SpiceBagReward> rewards) {
        LevelSelectAnim::levelUpRewards = std::move(rewards);
    }
};

}  // namespace Tamsel
