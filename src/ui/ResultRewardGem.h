#pragma once
// The gems of a level-up, counted one by one onto the gem total.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/ResultReward.h"
#include "ui/ResultTipsText.h"

namespace engine {
class Animator;
}

namespace Tamsel {

class LocalizableBase;

class ResultRewardGem : public ResultReward {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<LocalizableBase> valueLocalizable;
    engine::Ref<LocalizableBase> totalLocalizable;
    ResultTipsText tipsTextGetGleamlets;

    int total() const { return totalValue; }
    void SetTotal(int value);

    void Open() override;
    bool IsRewarded() const override;

private:
    engine::Routine ShowRoutine();
    // The gems of this level-up; 0 outside the array.
    int gems() const;

    int totalValue = 0;
};

}  // namespace Tamsel
