#pragma once
// One card that steps through the characters gained at a level-up, a tap (or 3 s) each.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/ResultReward.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace Tamsel {

class Character;
class LocalizableBase;

class ResultRewardCharacterLong : public ResultReward {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> image;
    engine::Ref<LocalizableBase> nameLocalizable;
    engine::Ref<LocalizableBase> descriptionLocalizable;

    void Open() override;
    bool IsRewarded() const override;

private:
    engine::Routine ShowRoutine();
    void Show(const Character& c);
};

}  // namespace Tamsel
