#pragma once
// The tuning data asset: frame rates, camera heights, combo and pollen constants, the
// economy tables and formulas, and the limits of the saved record. The first game mode
// sets `GameSettings::main`; everything else reads it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Ability.h"
#include "data/RewardTiers.h"
#include "data/SpectraLevelInfo.h"
#include "data/Timespan.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/Random.h"
#include "engine/data/DateTime.h"
#include "foundation/LocalizationKey.h"

namespace Tamsel {

class Character;
class CrystalPatternSpawnerSchedule;
class ExhibitionSettings;
class ExhibitionSettingsList;

enum class Exhibition { NoExhibition = 0, MediaParty = 1, FullKorvell = 2 };
enum class ContentVersion { Base = 0, Patch1 = 1 };

// What the record holds that decides which abilities may be handed out.
struct AbilityUnlockState {
    bool firstPlayerLevelUp = false;  // FIRST_PLAYER_LEVEL_UP achieved
    int playerLevel = 0;
    // True when the light catcher has handed out that ability.
    std::function<bool(const Ability&)> isLightCatcherRewarded;
    const ExhibitionSettings* exhibition = nullptr;
};

class GameSettings : public engine::Asset {
public:
    static inline std::shared_ptr<GameSettings> main;

    // Remote-settings key names of the newest and oldest supported versions.
    struct VersionPair {
        std::string max;
        std::string min;
    };
    struct AbilityPlayerLevelRequirement {
        int32_t playerLevel = 0;
        std::optional<std::vector<std::shared_ptr<Ability>>> abilities;
    };
    // Texts of a two-button popup.
    struct LocalizedPopup {
        LocalizationKey title = LocalizationKey::None;
        LocalizationKey text = LocalizationKey::None;
        LocalizationKey accept = LocalizationKey::None;
        LocalizationKey decline = LocalizationKey::None;
    };
    struct LinearFunction {
        float initial = 0.0f;
        float step = 0.0f;
        float Evaluate(float x) const { return initial + step * x; }
    };

    // Launch, platform and screen.
    bool engineAnalytics = false;
    Exhibition exhibition = Exhibition::NoExhibition;
    ContentVersion contentVersion = ContentVersion::Base;
    int32_t updateRequestIntervalHours = 0;
    VersionPair androidVersionRange;
    std::string androidStoreLink;
    std::vector<std::string> selectableLanguage;
    int32_t targetDPI = 280;
    int32_t targetFrameRate = 60;
    int32_t conservationFrameRate = 30;
    Timespan conservationModeDelay;
    Timespan idlePauseDelay;

    // Camera and world.
    float cameraViewHeight = 60.0f;
    float cameraZoomHeight = 15.0f;
    float cameraZoomHeightWithSwing = 20.0f;
    float scrollLimitHeight = 75.0f;
    float scrollLimitWidth = 70.3f;
    float antiAliasScale = 10.0f;
    float enemySpawnRadius = 80.0f;
    // Played by weeds whose blades have no schedule of their own.
    std::shared_ptr<CrystalPatternSpawnerSchedule> weedBehaviourDefaultCrystalPatternSchedule;

    // Combos and pollen.
    int32_t comboCrystalInterval = 5;
    int32_t comboCrystalCount = 5;
    float podDetonateRadius = 35.0f;
    int32_t comboSeedPodDetonateInterval = 3;
    std::vector<int32_t> comboExplosionThresholds;
    engine::AnimationCurve comboWeight;
    engine::AnimationCurve comboWeightUpper;
    int32_t comboWeightUpperFreq = 5;
    float pollenColorFadeSpeed = 2.0f;
    float pollenAlphaFadeSpeed = 2.0f;
    float pollenSpawnVelocityMin = 13.0f;
    float pollenSpawnVelocityMax = 18.0f;
    float pollenSpawnAddVelocityPerCombo = 3.0f;
    float pollenSpawnActivationTimer = 0.8f;
    float pollenMoveTowardsGravity = 50.0f;
    float pollenMoveTowardsSeed = 20.0f;
    float pollenMoveTowardsFade = 10.0f;
    float pollenDespawnRadius = 80.0f;
    float podSpeedRatioInSpurt = 1.2f;
    float seedFullLockDuration = 5.0f;
    float spectraPositionAnimSpawnRadius = 100.0f;

    // Level select, light catcher and tips.
    int32_t levelSelectStageCount = 5;
    int32_t stageAttemptCount = 5;
    int32_t completeXStagesCount = 3;
    int32_t playerSwingTipRequired = 10;
    int32_t lightCatcherChargeCount = 3;
    Timespan lightCatcherRechargeMinuteDuration;
    std::optional<std::vector<std::shared_ptr<StageProfile>>> lightCatcherRewardStages;
    std::optional<std::vector<std::shared_ptr<Ability>>> lightCatcherRewardAbilities;
    std::optional<std::vector<SpiceBagRewardTier>> exceededLightCatcherRewardTiers;
    std::shared_ptr<StageProfile> appUpdateRewardGarden;
    std::vector<LocalizationKey> variationLocKeys;

    // Economy and content.
    bool enableFirstSpiceBonus = true;
    std::optional<SpiceBagCurrency> seed;
    std::optional<Currency> pollen;
    std::optional<FragmentCurrency> crystal;
    std::optional<std::vector<SpiceBagRewardTier>> exceededCharacterUnlockTiers;
    int32_t spectraLevelMax = 199;
    int32_t spectraLevelConstant = 2;
    std::vector<int32_t> spectraLevelOverrides;
    std::optional<std::vector<ShuffleReward>> shuffleRewardsHasGarden;
    std::optional<std::vector<ShuffleReward>> shuffleRewardsNoGarden;
    std::optional<std::vector<std::shared_ptr<Ability>>> abilities;
    std::optional<std::vector<AbilityPlayerLevelRequirement>> abilityPlayerLevelRequirements;
    std::vector<LocalizationKey> abilityRarityLocKeys = std::vector<LocalizationKey>(kAbilityRarityCount);
    std::optional<std::vector<std::shared_ptr<Ability>>> tutorialGiftAbilities;
    std::optional<std::vector<std::shared_ptr<Character>>> characters;
    int32_t maxInventoryValue = 9999999;
    int32_t maxSpiceValue = 99;
    std::string shareSubject = "Zorvik Tamsel Umbrane";
    std::string shareDescription = "#TamselUmbrane";
    LocalizedPopup localizedAnalyticsPopupLoc;
    LocalizedPopup localizedUpdatePopupLoc;
    int32_t notificationHourMin = 8;
    int32_t notificationHourMax = 22;

    // Throws engine::InvalidDataException "Unexpected null value in GameSettings asset list"
    // when `abilities` or `characters` is absent or holds an absent entry.
    void Validate() const;
    // Values the game divides by must be at least 1: an error naming the field, and 1. An
    // ability whose file cannot be loaded is left out of every list with one warning.
    bool OnAfterLoad() override;
    // The file of the first character that could not be loaded (this asset's own when it lists
    // none); empty when every character is there. Character i unlocks at level i and the
    // selection is an index, so the game cannot run with a hole.
    std::string MissingCharacterFile() const;

    // The preset of `exhibition` in the list, or its NoExhibition entry when that one is empty.
    std::shared_ptr<ExhibitionSettings> exhibitionSettings(const ExhibitionSettingsList& list) const;
    // The same over the asset list's presets; null without an asset list or presets.
    std::shared_ptr<ExhibitionSettings> exhibitionSettings() const;

    const std::string& versionMaxNameKey() const { return androidVersionRange.max; }
    const std::string& versionMinNameKey() const { return androidVersionRange.min; }

    // Abilities and characters.
    std::shared_ptr<Ability> GetAbilityByID(IntHash id) const;
    int abilityCount() const { return abilities ? static_cast<int>(abilities->size()) : 0; }
    int GetAbilityIndex(const Ability* ability) const;
    int GetCharacterIndex(const Character* character) const;
    // The display name of a rarity; no key (with a warning) for a rarity the table lacks.
    LocalizationKey GetAbilityRarityLocalizationKey(AbilityRarity rarity) const;
    // The language code when a selectable language name converts to it, else ENG (0).
    int ConvertToSelectableLanguage(int code) const;
    // The abilities the player may receive and use now, in the order of `abilities`.
    std::vector<std::shared_ptr<Ability>> GetUnlockedAbilities(const AbilityUnlockState& state) const;
    // The same for the live saved record (a fresh record's state when there is none) and the
    // active exhibition preset.
    std::vector<std::shared_ptr<Ability>> GetUnlockedAbilities() const;
    AbilityUnlockState CurrentUnlockState() const;
    std::vector<std::shared_ptr<Character>> GetUnlockedCharacters(int level) const;

    // The player-level formula: f(L) is the spectra total needed to stand at level L.
    int32_t LevelSpectraFormula(int level) const;
    int CalculateLevelFromSpectra(int32_t spectra) const;
    SpectraLevelInfo CalculateSpectraLevel(int32_t spectra) const;
    int32_t CalculateSpectraFromLevel(int level) const;

    // Garden-shuffle reel: when `tutorialComplete`, gardens not yet handed out (per
    // `isRewardedGarden`) keep the garden list; otherwise the list without gardens.
    std::vector<ShuffleReward> GetShuffleRewards() const;  // over the live saved record
    std::vector<ShuffleReward> GetShuffleRewards(
        bool tutorialComplete, const std::function<bool(const StageProfile&)>& isRewardedGarden) const;

    // The time moved into the notification hours: before `notificationHourMin` to that hour of
    // the same day, after `notificationHourMax` to `notificationHourMin` of the next day. Only
    // the hour is compared; hours outside 0..23 in the tuning are clamped into the day.
    engine::DateTime GetAvailableNotificationDate(engine::DateTime time) const;

    // Currency levels over experience steps (the last step repeats).
    static int CalculateLevel(int32_t xp, const std::vector<int32_t>& levelExperience);
    static int32_t CalculateRequiredXP(int level, const std::vector<int32_t>& levelExperience);
    static int32_t CalculateRelativeXP(int32_t xp, const std::vector<int32_t>& levelExperience);

    // Reward-tier draw: chance i = weight i / sum of weights (not a number when they sum to
    // 0, so that no tier but the last can be picked).
    template <class Tier>
    static std::vector<float> NormalizeRewardChances(const std::vector<Tier>& tiers);
    // Walks the tiers with a draw r in [0, 1]; the last tier when the walk runs past the end.
    template <class Tier>
    static const Tier* PickRewardTierAt(const std::vector<Tier>& tiers, const std::vector<float>& chances,
                                        float r);
    template <class Tier>
    static const Tier* PickRandomRewardTier(const std::vector<Tier>& tiers,
                                            const std::vector<float>* chances = nullptr);

    // Highest player level any formula walks to; guards against corrupted totals.
    static constexpr int kLevelWalkCap = 1 << 20;

private:
    int64_t LevelSpectra64(int64_t level) const;

    mutable std::unordered_map<IntHash, std::shared_ptr<Ability>> abilityById_;
    mutable bool abilityTableBuilt_ = false;
};

template <class Tier>
std::vector<float> GameSettings::NormalizeRewardChances(const std::vector<Tier>& tiers) {
    std::vector<float> chances;
    chances.reserve(tiers.size());
    float sum = 0.0f;
    for (const Tier& t : tiers) sum += t.GetPercentage();
    for (const Tier& t : tiers) chances.push_back(t.GetPercentage() / sum);
    return chances;
}

template <class Tier>
const Tier* GameSettings::PickRewardTierAt(const std::vector<Tier>& tiers, const std::vector<float>& chances,
                                           float r) {
    if (tiers.empty()) return nullptr;
    for (size_t i = 0; i < tiers.size() && i < chances.size(); ++i) {
        // With chances that are not numbers this never holds, so the walk ends on the last tier.
        if (r <= chances[i]) return &tiers[i];
        r -= chances[i];
    }
    return &tiers.back();
}

template <class Tier>
const Tier* GameSettings::PickRandomRewardTier(const std::vector<Tier>& tiers,
                                               const std::vector<float>* chances) {
    if (tiers.empty()) return nullptr;
    if (chances) return PickRewardTierAt(tiers, *chances, engine::Random::value());
    const std::vector<float> computed = NormalizeRewardChances(tiers);
    return PickRewardTierAt(tiers, computed, engine::Random::value());
}

}  // namespace Tamsel
