#pragma once
// The small reward records of the tuning asset: currencies with their experience steps,
// the weighted reward tiers drawn at level-ups, and the garden-shuffle rewards.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/Ability.h"

namespace Tamsel {

class ShopItemSpiceBag;
class StageProfile;

// Experience steps of successive levels; the last step repeats for ever.
class Currency {
public:
    virtual ~Currency() = default;
    std::vector<int32_t> experience;
};

// A weighted entry of a reward draw.
class IPercentageTier {
public:
    virtual ~IPercentageTier() = default;
    virtual float GetPercentage() const = 0;
};

class SpiceBagRewardTier : public IPercentageTier {
public:
    float percentage = 0.0f;
    std::shared_ptr<ShopItemSpiceBag> reward;  // the bag opened when this tier is drawn

    float GetPercentage() const override { return percentage; }
};

class FragmentRewardTier : public IPercentageTier {
public:
    float percentage = 0.0f;
    AbilityRarity rarity = AbilityRarity::Normal;  // of the ability that receives the fragments
    int32_t min = 0;                               // amount drawn between min and max, both included
    int32_t max = 0;

    float GetPercentage() const override { return percentage; }
};

class SpiceBagCurrency : public Currency {
public:
    std::vector<SpiceBagRewardTier> tiers;
};

class FragmentCurrency : public Currency {
public:
    std::vector<FragmentRewardTier> tiers;
};

class ShuffleReward {
public:
    std::shared_ptr<StageProfile> garden;
    std::shared_ptr<ShopItemSpiceBag> spiceBag;
    int32_t count = 1;  // reel entries this reward fills
};

}  // namespace Tamsel
