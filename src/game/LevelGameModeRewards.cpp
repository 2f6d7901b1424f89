// The end of a timed stage: the attempt turned into currencies, ability fragments and spice
// bags in one step.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/GameSettings.h"
#include "data/Inventory.h"
#include "data/LevelState.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "data/StageResult.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/LevelGameMode.h"
#include "levelselect/LevelSelectGameMode.h"

namespace Tamsel {

namespace {

// The sum the result shows; a stored total near the limit of its type must not wrap.
int32_t SaturatedSum(int32_t a, int64_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

StageResult::Item AddTo(int32_t& value, int64_t gain) {
    StageResult::Item item;
    item.oldValue = value;
    value = SaturatedSum(value, gain);
    item.newValue = value;
    return item;
}

// Uniform in [min(a, b), max(a, b)], both ends included.
int32_t DrawBetween(int32_t a, int32_t b) {
    const int32_t lo = std::min(a, b);
    // One below the top of the type, so that the exclusive end stays representable.
    const int32_t hi = std::min(std::max(a, b), std::numeric_limits<int32_t>::max() - 1);
    return engine::Random::Range(lo, hi + 1);
}

}  // namespace

StageResult LevelGameMode::ApplyInventoryGains(VictoryCondition condition) {
    StageResult result;
    SaveState* save = SaveState::main();
    if (!save) {
        engine::Log::Error("The stage ended without a saved record; nothing is granted");
        return result;
    }
    Inventory& inventory = save->inventory;
    const int seedGain = seedCollected();
    LevelState* slot = levelState();

    if (condition == VictoryCondition::SpectraGet) {
        if (slot) slot->spectraCollected = true;
    } else {
        WriteStageProgress();
    }
    // A victory always counts its spectra; a timeout on a slot won before counts it again.
    const bool spectraGain = condition == VictoryCondition::SpectraGet || (slot && slot->spectraCollected);

    result.seed = AddTo(inventory.seed, seedGain);
    result.pollen = AddTo(inventory.pollen, pollenCollected);
    result.crystal = AddTo(inventory.crystal, crystalCollected);
    result.spectra = AddTo(inventory.spectra, spectraGain ? 1 : 0);

    selection.ConsumeAbilities();

    const GameSettings* settings = GameSettings::main.get();
    bool gainedAbilityUnit = false;

    // Crystal levels: fragments of one ability of the drawn tier's rarity per level.
    if (settings && settings->crystal && !settings->crystal->tiers.empty()) {
        const FragmentCurrency& currency = *settings->crystal;
        int level = GameSettings::CalculateLevel(result.crystal.oldValue, currency.experience);
        const int reached = GameSettings::CalculateLevel(result.crystal.newValue, currency.experience);
        const std::vector<std::shared_ptr<Ability>> unlocked = settings->GetUnlockedAbilities();
        if (!unlocked.empty()) {
            const std::vector<float> chances = GameSettings::NormalizeRewardChances(currency.tiers);
            std::vector<std::shared_ptr<Ability>> candidates;
            while (level < reached) {
                const FragmentRewardTier* tier = GameSettings::PickRandomRewardTier(currency.tiers, &chances);
                ++level;
                candidates.clear();
                for (const auto& a : unlocked)
                    if (a && a->rarity == tier->rarity) candidates.push_back(a);
                // No ability of that rarity: the level is used up without a reward.
                if (candidates.empty()) continue;
                ShopItem::SpiceBagReward reward;
                reward.spiceFragments = DrawBetween(tier->min, tier->max);
                reward.spice = candidates[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(candidates.size())))];
                reward.previousFragments = inventory.GetAbilityFragments(reward.spice->id);
                reward.setFragmentBonus();
                const int usableBefore = inventory.GetAbilityUsableCount(reward.spice.get());
                inventory.AddAbilityFragments(reward.spice->id, reward.totalFragments());
                if (inventory.GetAbilityUsableCount(reward.spice.get()) > usableBefore)
                    gainedAbilityUnit = true;
                result.spiceFragmentsGained.push_back({level, {reward}});
            }
        }
    }

    // Fragments picked up in this scene, after the crystal rewards.
    if (settings && settings->abilities) {
        const auto& abilities = *settings->abilities;
        for (size_t i = 0; i < collectedSpiceFragments.size() && i < abilities.size(); ++i)
            if (abilities[i] && collectedSpiceFragments[i] != 0)
                inventory.AddAbilityFragments(abilities[i]->id, collectedSpiceFragments[i]);
    }

    // Seed levels: one spice bag per level (the bag adds its fragments itself).
    if (settings && settings->seed && !settings->seed->tiers.empty()) {
        const SpiceBagCurrency& currency = *settings->seed;
        int level = GameSettings::CalculateLevel(result.seed.oldValue, currency.experience);
        const int reached = GameSettings::CalculateLevel(result.seed.newValue, currency.experience);
        const std::vector<float> chances = GameSettings::NormalizeRewardChances(currency.tiers);
        while (level < reached) {
            const SpiceBagRewardTier* tier = GameSettings::PickRandomRewardTier(currency.tiers, &chances);
            ++level;
            std::vector<ShopItem::SpiceBagReward> bag;
            if (tier->reward)
                bag = tier->reward->OpenSpiceBag();
            else
                engine::Log::Warning("A seed reward tier has no spice bag; seed level {} gives nothing",
                                     level);
            result.spiceBagRewardsGained.push_back({level, std::move(bag)});
        }
    }

    // A player level-up that unlocks no character brings one bag, however many levels it crossed.
    if (settings) {
        const int oldLevel = settings->CalculateSpectraLevel(result.spectra.oldValue).level;
        const int newLevel = settings->CalculateSpectraLevel(result.spectra.newValue).level;
        const auto& tiers = settings->exceededCharacterUnlockTiers;
        if (newLevel > oldLevel &&
            settings->GetUnlockedCharacters(oldLevel).size() ==
                settings->GetUnlockedCharacters(newLevel).size() &&
            tiers && !tiers->empty()) {
            const std::vector<float> chances = GameSettings::NormalizeRewardChances(*tiers);
            const SpiceBagRewardTier* tier = GameSettings::PickRandomRewardTier(*tiers, &chances);
            if (tier->reward)
                LevelSelectGameMode::SetLevelUpRewards(tier->reward->OpenSpiceBag());
            else
                engine::Log::Warning("A level-up reward tier has no spice bag; the level-up gives nothing");
        }
    }

    ProgressState& progress = save->progress;
    if (result.spectra.difference() > 0) progress.Achieve(ProgressKey::RESULT_GET_SPECTRA);
    if (std::any_of(result.spiceFragmentsGained.begin(), result.spiceFragmentsGained.end(),
                    [](const StageResult::LevelRewards& l) { return !l.second.empty(); }))
        progress.Achieve(ProgressKey::RESULT_GET_SPICEFRAGMENT_WITH_CRYSTAL);
    if (gainedAbilityUnit) progress.Achieve(ProgressKey::RESULT_GET_SPICE);
    return result;
}

}  // namespace Tamsel
