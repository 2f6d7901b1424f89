#pragma once
// One entry of the garden shuffle's reel: a garden (its picture tinted by its first
// variation) or a spice bag (its picture in white), with a type and a name.

#include <memory>

#include "data/RewardTiers.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Tamsel {

class LocalizableBase;

class GardenShuffleRewardNode : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<LocalizableBase> typeLocalizable;
    engine::Ref<LocalizableBase> nameLocalizable;
    ShuffleReward rewardValue;

    const ShuffleReward& reward() const { return rewardValue; }
    void SetReward(const ShuffleReward& reward);
    // The height of its UI rectangle (0 without one).
    float height() const;
    engine::RectTransform* rectTransform() const;
};

}  // namespace Tamsel
